// Weak stand-ins so the project links while the kit is being written; each real
// definition elsewhere in kit/ replaces its stand-in. This file goes once all are real.
#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"

#define WEAK __attribute__((weak))

WEAK int SetOutApplicationLogValidFlag(int) { return 0; }
WEAK int SetApplicationLogSaveDirectory(const char*) { return 0; }
WEAK int SetMainWindowText(const char*) { return 0; }
WEAK int SetWindowIconID(int) { return 0; }
WEAK int SetUseDirect3DVersion(int) { return 0; }
WEAK int SetEnableXAudioFlag(int) { return 0; }
WEAK int SetFullScreenResolutionMode(int) { return 0; }
WEAK int SetFullScreenScalingMode(int, int) { return 0; }
WEAK int ChangeWindowMode(int) { return 0; }
WEAK int SetGraphMode(int, int, int, int) { return 0; }
WEAK int SetDrawMode(int) { return 0; }
WEAK int SetDrawArea(int, int, int, int) { return 0; }
WEAK int SetUseDXArchiveFlag(int) { return 0; }
WEAK int SetDXArchiveExtension(const char*) { return 0; }
WEAK int SetDXArchiveKeyString(const char*) { return 0; }
WEAK int SetWindowUserCloseEnableFlag(int) { return 0; }
WEAK int GetDisplayModeNum(int) { return 0; }
WEAK DISPLAYMODEDATA GetDisplayMode(int, int) { return {}; }
WEAK int DxLib_Init() { return 0; }
WEAK int DxLib_End() { return 0; }
WEAK int ProcessMessage() { return 0; }
WEAK int GetWindowUserCloseFlag(int) { return 0; }
WEAK int WaitKey() { return 0; }
WEAK int MakeScreen(int, int, int) { return -1; }
WEAK int SetDrawScreen(int) { return 0; }
WEAK int ClearDrawScreen(const void*) { return 0; }
WEAK int DrawGraph(int, int, int, int) { return 0; }
WEAK int DrawExtendGraph(int, int, int, int, int, int) { return 0; }
WEAK int DrawRotaGraph(int, int, double, double, int, int, int) { return 0; }
WEAK int DrawBox(int, int, int, int, unsigned int, int) { return 0; }
WEAK int SetDrawBlendMode(int, int) { return 0; }
WEAK unsigned int GetColor(int r, int g, int b) {
    return (unsigned(r & 255) << 16) | (unsigned(g & 255) << 8) | unsigned(b & 255);
}
WEAK int ScreenFlip() { return 0; }
WEAK int LoadGraph(const char*) { return -1; }
WEAK int LoadDivGraph(const char*, int count, int, int, int, int, int* handles, int) {
    for (int i = 0; handles && i < count; i++) handles[i] = -1;
    return -1;
}
WEAK int GetGraphSize(int, int*, int*) { return -1; }
WEAK int DeleteGraph(int) { return 0; }
WEAK int SetCreateSoundDataType(int) { return 0; }
WEAK int LoadSoundMem(const char*, int, int) { return -1; }
WEAK int SetLoopPosSoundMem(int, int) { return 0; }
WEAK int PlaySoundMem(int, int, int) { return 0; }
WEAK int StopSoundMem(int) { return 0; }
WEAK int CheckSoundMem(int) { return 0; }
WEAK int ChangeVolumeSoundMem(int, int) { return 0; }
WEAK int DeleteSoundMem(int) { return 0; }
WEAK int GetJoypadInputState(int) { return 0; }
WEAK int CheckHitKey(int) { return 0; }
WEAK int SetJoypadInputToKeyInput(int, int, int, int, int, int) { return 0; }
WEAK int GetNowCount(int) { return 0; }
WEAK void Sleep(unsigned int) {}
WEAK int MessageBoxA(HWND, const char*, const char*, unsigned int) { return IDNO; }
WEAK int fopen_s(FILE** file, const char* path, const char* mode) {
    *file = std::fopen(path, mode);
    return *file ? 0 : 1;
}

WEAK int KitGraphPixels(int, const uint32_t**, int*, int*, int*) { return -1; }
WEAK int KitLiveGraphCount() { return 0; }
WEAK void KitLogLine(const char*) {}

WEAK void HeadlessReset() {}
WEAK void HeadlessSetFrameHook(HeadlessHook, void*) {}
WEAK void HeadlessSetKey(int, bool) {}
WEAK void HeadlessSetPadButton(int, bool) {}
WEAK void HeadlessSetAnswerYes(bool) {}
WEAK void HeadlessPressClose() {}
WEAK void HeadlessRequestQuit() {}
WEAK uint32_t HeadlessNow() { return 0; }
WEAK int HeadlessAskCount() { return 0; }
WEAK const uint32_t* HeadlessPresented(int*, int*) { return nullptr; }
WEAK HeadlessWindow HeadlessWindowState() { return {}; }
WEAK void HeadlessAudioRecord(bool) {}
WEAK const int16_t* HeadlessAudioSamples(int* frames) {
    *frames = 0;
    return nullptr;
}

WEAK void KitOnKey(int, bool) {}
WEAK void KitOnPadButton(int, bool) {}
WEAK void KitOnPadDirections(int) {}
WEAK void KitOnCloseRequest() {}

#include "kit/sound_internal.h"
WEAK bool KitSoundInit() { return true; }
WEAK void KitSoundShutdown() {}

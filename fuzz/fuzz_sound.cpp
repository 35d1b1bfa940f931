// Sound files: any bytes where the game expects a WAV or an Ogg file, loaded decoded whole
// (create type 0) and kept compressed (type 2), each played looping and once through a few
// frames of the headless mix.
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/sound/fixtures.h"

namespace {

constexpr const char* SOUND_PATH = "game_files/sound.bin";
constexpr int MIX_FRAMES = 4;

FuzzSeeds Seeds() {
    const std::vector<int16_t> mono = TestSignal(1, 1500, 7);
    const std::vector<int16_t> stereo = TestSignal(2, 2000, 9);
    const std::vector<std::string> loop = {"LOOPSTART=300", "LOOPLENGTH=900"};
    return {
        {"mono8.wav", MakeWave(mono, 1, 11025, 8)},
        {"stereo16.wav", MakeWave(stereo, 2, 44100, 16)},
        {"mono.ogg", MakeVorbis(mono, 1, 22050)},
        {"loop.ogg", MakeVorbis(stereo, 2, 44100, loop)},
        {"loop.opus", MakeOpus(stereo, 2, loop)},
        {"mono.opus", MakeOpus(mono, 1)},
    };
}

int Frame() {
    ClearDrawScreen();
    return ScreenFlip(); // the headless backend mixes one frame of sound here
}

void LoadAndPlay(int type) {
    SetCreateSoundDataType(type);
    int handle = LoadSoundMem(SOUND_PATH, 2);
    if (handle == -1) return;
    SetLoopPosSoundMem(5, handle);
    ChangeVolumeSoundMem(200, handle);
    PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
    PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
    for (int i = 0; i < MIX_FRAMES; i++) Frame();
    StopSoundMem(handle);
    PlaySoundMem(handle, DX_PLAYTYPE_BACK, FALSE); // goes on where it stopped
    for (int i = 0; i < MIX_FRAMES; i++) Frame();
    CheckSoundMem(handle);
    DeleteSoundMem(handle);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSeedCorpus(argc, argv, Seeds);
    FuzzEnterGameFolder(false);
    std::filesystem::create_directories("game_files");
    HeadlessReset();
    SetGraphMode(32, 24, 16, 60); // a small back buffer: the present is not under test here
    if (DxLib_Init() == -1) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWriteFile(SOUND_PATH, data, size);
    LoadAndPlay(DX_SOUNDDATATYPE_MEMNOPRESS);
    LoadAndPlay(DX_SOUNDDATATYPE_MEMPRESS);
    return 0;
}

// Settings before start, the kit's life cycle, the message pump, time and the desktop.
#include <cerrno>
#include <cstring>

#include "kit/archive.h"
#include "kit/backend.h"
#include "kit/graph_store.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "kit/sound_internal.h"

KitSettings kit_settings;
bool kit_started = false;

namespace {

bool close_flag = false;
bool must_end = false;
uint32_t window_icon[32 * 32];

// The window icon: a glass tile with a light edge, drawn here so the game needs no resource.
const uint32_t* MakeIcon() {
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            int dx = x < 16 ? 15 - x : x - 16, dy = y < 16 ? 15 - y : y - 16;
            uint32_t p = 0;
            if (dx + dy < 16) {
                bool edge = dx + dy >= 13;
                uint32_t shade = static_cast<uint32_t>(120 + 8 * (15 - dy) / 2);
                p = edge ? 0xFFE8F4FFu
                         : (0xFF000000u | (shade / 3) << 16 | (shade * 2 / 3) << 8 | shade);
            }
            window_icon[y * 32 + x] = p;
        }
    }
    return window_icon;
}

} // namespace

int SetOutApplicationLogValidFlag(int flag) {
    kit_settings.log_on = flag != 0;
    return 0;
}
int SetApplicationLogSaveDirectory(const char* dir) {
    kit_settings.log_dir = dir ? dir : "";
    return 0;
}
int SetMainWindowText(const char* text) {
    kit_settings.caption = text ? text : "";
    return 0;
}
int SetWindowIconID(int id) {
    kit_settings.icon_id = id;
    return 0;
}
int SetUseDirect3DVersion(int) {
    return 0;
}
int SetEnableXAudioFlag(int) {
    return 0;
}
int SetFullScreenResolutionMode(int) {
    return 0;
}
int SetFullScreenScalingMode(int mode, int) {
    kit_settings.full_screen_nearest = mode == 1;
    return 0;
}
int ChangeWindowMode(int window) {
    kit_settings.window_mode = window != 0;
    return 0;
}
int SetGraphMode(int width, int height, int, int) {
    if (width <= 0 || height <= 0 || width > KIT_MAX_PICTURE_SIDE || height > KIT_MAX_PICTURE_SIDE)
        return -1;
    kit_settings.graph_width = width;
    kit_settings.graph_height = height;
    return 0;
}
int SetUseDXArchiveFlag(int flag) {
    kit_settings.archive_on = flag != 0;
    return 0;
}
int SetDXArchiveExtension(const char* ext) {
    kit_settings.archive_ext = ext ? ext : "";
    return 0;
}
int SetDXArchiveKeyString(const char* key) {
    kit_settings.archive_key = key ? key : "";
    return 0;
}
int SetWindowUserCloseEnableFlag(int flag) {
    kit_settings.close_enable = flag != 0;
    return 0;
}

int GetDisplayModeNum(int display) {
    if (display != 0) return 0;
    int w[64], h[64], r[64];
    int n = BackendDisplayModes(w, h, r, 64);
    return n < 0 ? 0 : n;
}

DISPLAYMODEDATA GetDisplayMode(int index, int display) {
    DISPLAYMODEDATA mode{};
    if (display != 0 || index < 0 || index >= 64) return mode;
    int w[64], h[64], r[64];
    int n = BackendDisplayModes(w, h, r, 64);
    if (index >= n) return mode;
    mode.Width = w[index];
    mode.Height = h[index];
    mode.ColorBit = 32;
    mode.RefreshRate = r[index];
    return mode;
}

int DxLib_Init() {
    if (kit_started) return 0;
    KitLogOpen();
    BackendWindowSettings window{};
    window.caption = kit_settings.caption.c_str();
    window.width = kit_settings.graph_width;
    window.height = kit_settings.graph_height;
    window.fullscreen = kit_settings.window_mode ? 0 : 1;
    window.nearest = kit_settings.full_screen_nearest ? 1 : 0;
    window.icon = kit_settings.icon_id != 0 ? MakeIcon() : nullptr;
    if (!BackendOpen(window)) {
        KitLogLine("Could not open the window");
        KitLogClose();
        return -1;
    }
    kit_started = true;
    close_flag = false;
    must_end = false;
    KitBackBufferCreate(kit_settings.graph_width, kit_settings.graph_height);
    KitDrawReset();
    if (!KitSoundInit()) KitLogLine("No sound device; the game runs silent");
    return 0;
}

int DxLib_End() {
    if (!kit_started) return -1;
    KitSoundShutdown();
    KitGraphFreeAll();
    KitArchiveCloseAll();
    BackendClose();
    kit_started = false;
    KitInputReset();
    KitLogClose();
    // The next start begins from the kit's defaults, as a new process would.
    kit_settings = KitSettings{};
    close_flag = false;
    must_end = false;
    return 0;
}

void KitOnCloseRequest() {
    close_flag = true;
    if (kit_settings.close_enable) must_end = true;
}

int ProcessMessage() {
    if (!BackendPumpEvents()) must_end = true;
    return must_end ? -1 : 0;
}

int GetWindowUserCloseFlag(int reset) {
    int raised = close_flag ? 1 : 0;
    if (reset) close_flag = false;
    return raised;
}

int WaitKey() {
    return BackendWaitKey();
}

__attribute__((weak)) int BackendWaitKey() {
    // A key already held when the wait starts must be let go first, so it takes a new press.
    bool released = KitFirstKeyDown() == 0;
    for (;;) {
        if (!BackendPumpEvents() || must_end || close_flag) return 0;
        int key = KitFirstKeyDown();
        if (key && released) return key;
        if (!key) released = true;
        BackendSleep(10);
    }
}

int GetNowCount(int) {
    return static_cast<int>(BackendTicks() & 0x7FFFFFFFu);
}

void Sleep(unsigned int milliseconds) {
    BackendSleep(milliseconds);
}

int MessageBoxA(HWND, const char* text, const char* caption, unsigned int) {
    return BackendAskYesNo(caption ? caption : "", text ? text : "") ? IDYES : IDNO;
}

int fopen_s(FILE** file, const char* path, const char* mode) {
    if (!file) return EINVAL;
    *file = nullptr;
    if (!path || !mode) return EINVAL;
    errno = 0;
    *file = std::fopen(path, mode);
    if (*file) return 0;
    return errno ? errno : ENOENT;
}

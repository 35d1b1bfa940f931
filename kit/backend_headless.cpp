// Headless backend: no window, no device, a virtual clock.
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/kit.h"

namespace {

// All mutable state of this backend sits in one struct, so HeadlessReset can restore it with a
// single assignment. A new field needs a default initializer to take part in that.
struct HeadlessState {
    uint32_t now = 0;
    HeadlessHook hook = nullptr;
    void* hook_user = nullptr;
    bool answer_yes = false;
    bool quit = false;
    int asks = 0;
    std::vector<uint32_t> presented;
    int presented_width = 0, presented_height = 0;
    HeadlessWindow window{};
    // Parallel lists: BackendDisplayModes takes its count from mode_widths and indexes both, so
    // the two must have equal length.
    std::vector<int> mode_widths{1920}, mode_heights{1080};
    BackendMixFn mix = nullptr;
    bool recording = false;
    std::vector<int16_t> audio;
};

HeadlessState state;

} // namespace

void HeadlessReset() {
    // This also drops the frame hook and the mix callback, so both must be set again after a
    // reset.
    state = HeadlessState{};
    // Held keys and buttons are not part of the struct, so they are released through the same
    // events that pressed them. Code 0 is skipped because it means "no key".
    for (int k = 1; k < KIT_KEY_COUNT; k++) KitOnKey(k, false);
    for (int b = 0; b < 28; b++) KitOnPadButton(b, false);

    KitOnPadDirections(0);
}

void HeadlessSetFrameHook(HeadlessHook hook, void* user) {
    state.hook = hook;
    state.hook_user = user;
}
void HeadlessSetKey(int key_code, bool down) {
    KitOnKey(key_code, down);
}
void HeadlessSetPadButton(int button, bool down) {
    KitOnPadButton(button, down);
}
void HeadlessSetPadDirections(int bits) {

    KitOnPadDirections(bits);
}
void HeadlessSetAnswerYes(bool yes) {
    state.answer_yes = yes;
}
void HeadlessPressClose() {
    KitOnCloseRequest();
}
void HeadlessRequestQuit() {
    state.quit = true;
}
uint32_t HeadlessNow() {
    return state.now;
}
void HeadlessAdvance(uint32_t milliseconds) {
    state.now += milliseconds;
}
int HeadlessAskCount() {
    return state.asks;
}

void HeadlessSetDisplayModes(const int* widths, const int* heights, int count) {
    // A negative count is treated as 0 and leaves an empty list, for which BackendDisplayModes
    // returns 0.
    state.mode_widths.assign(widths, widths + (count > 0 ? count : 0));
    state.mode_heights.assign(heights, heights + (count > 0 ? count : 0));
}

const uint32_t* HeadlessPresented(int* width, int* height) {
    if (width) *width = state.presented_width;
    if (height) *height = state.presented_height;
    // The pointer leads into the stored picture and holds only until the next BackendPresent or
    // HeadlessReset. It is null before the first picture.
    return state.presented.empty() ? nullptr : state.presented.data();
}

HeadlessWindow HeadlessWindowState() {
    return state.window;
}

void HeadlessAudioRecord(bool on) {
    state.recording = on;
    // Starting discards the previous recording; stopping keeps the samples so they can still be
    // read.
    if (on) state.audio.clear();
}

const int16_t* HeadlessAudioSamples(int* stereo_frames) {
    // Left and right samples alternate, so 1470 values make 735 stereo frames.
    if (stereo_frames) *stereo_frames = static_cast<int>(state.audio.size() / 2);
    return state.audio.empty() ? nullptr : state.audio.data();
}

// ---------------------------------------------------------------- the seam
bool BackendOpen(const BackendWindowSettings& settings) {
    HeadlessWindow w{};
    w.opened = 1;
    w.width = settings.width;
    w.height = settings.height;
    w.fullscreen = settings.fullscreen;
    w.nearest = settings.nearest;
    // The struct was zeroed and the last byte is never written, so a caption cut short still ends
    // in a null.
    std::strncpy(w.caption, settings.caption ? settings.caption : "", sizeof w.caption - 1);
    state.window = w;
    return true;
}

void BackendClose() {
    state.window.opened = 0;
}

bool BackendPresent(const uint32_t* pixels, int width, int height, int pitch_pixels) {
    if (!pixels || width <= 0 || height <= 0) return false;
    // The copy is packed without padding: source row y starts at y * pitch_pixels, the stored row
    // at y * width.
    state.presented.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; y++) {
        const uint32_t* s = pixels + static_cast<size_t>(y) * pitch_pixels;
        uint32_t* d = state.presented.data() + static_cast<size_t>(y) * width;
        // The top byte of an XRGB pixel carries no meaning, so it is forced to FF: 0x00123456 is
        // stored as 0xFF123456 and pictures compare equal by colour alone.
        for (int x = 0; x < width; x++) d[x] = s[x] | 0xFF000000u;
    }
    state.presented_width = width;
    state.presented_height = height;
    return true;
}

bool BackendPumpEvents() {
    // The hook runs before quit is read, so a HeadlessRequestQuit made inside it ends the program
    // in this same pump.
    if (state.hook) state.hook(state.hook_user);
    return !state.quit;
}

uint32_t BackendTicks() {
    return state.now;
}
void BackendSleep(uint32_t milliseconds) {
    // Sleeping returns at once and only moves the virtual clock, so waiting loops finish without
    // real time passing.
    state.now += milliseconds;
}

int BackendAskYesNo(const char*, const char*) {
    state.asks++;
    return state.answer_yes ? 1 : 0;
}

int BackendDisplayModes(int* widths, int* heights, int* rates, int max) {
    int n = 0;
    for (size_t i = 0; i < state.mode_widths.size() && n < max; i++, n++) {
        widths[n] = state.mode_widths[i];
        heights[n] = state.mode_heights[i];
        rates[n] = 60;
    }
    return n;
}

int BackendWaitKey() {
    return 0;
}

bool BackendAudioOpen(int, BackendMixFn mix) {
    state.mix = mix;
    return true;
}
void BackendAudioClose() {
    state.mix = nullptr;
}
void BackendAudioLock() {}
void BackendAudioUnlock() {}

void BackendAudioFrameDone() {
    constexpr int kFramesPerTick = 44100 / 60; // 735
    if (!state.mix) return;
    int16_t block[kFramesPerTick * 2];
    // The block starts as silence, so frames the mixer leaves untouched do not record stray stack
    // data.
    std::memset(block, 0, sizeof block);
    state.mix(block, kFramesPerTick);
    if (state.recording) state.audio.insert(state.audio.end(), block, block + kFramesPerTick * 2);
}

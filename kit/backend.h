// The seam between the kit core and a backend (SDL2 for the game, headless for tests).
// Exactly one backend is linked. The core calls these; the backend calls the Kit* event
// functions at the bottom while it pumps events.
#pragma once

#include <cstdint>

struct BackendWindowSettings {
    const char* caption; // UTF-8
    int width;           // back buffer / window client size
    int height;
    int fullscreen;       // 1: desktop resolution, aspect kept with black bars
    int nearest;          // full-screen scaling: 1 nearest, 0 linear
    const uint32_t* icon; // 32x32 ARGB, or null
};

bool BackendOpen(const BackendWindowSettings& settings); // window (or nothing headless)
void BackendClose();
// Shows a 32-bit XRGB picture stretched over the window with a linear filter.
bool BackendPresent(const uint32_t* pixels, int width, int height, int pitch_pixels);
bool BackendPumpEvents(); // false once the program must end
uint32_t BackendTicks();  // monotonic milliseconds
void BackendSleep(uint32_t milliseconds);
int BackendAskYesNo(const char* caption, const char* text); // 1 yes, 0 no
int BackendDisplayModes(int* widths, int* heights, int* rates, int max);
// Blocks until a key is pressed and returns its code; 0 once the program must end. The core
// has a weak default (pump, poll the keys, sleep 10 ms); the headless backend returns at once.
int BackendWaitKey();

// Audio: the backend pulls mixed frames through the callback (on any thread) or, headless,
// mixes 1/60 s per ScreenFlip in virtual time.
using BackendMixFn = void (*)(int16_t* stereo_frames, int frame_count);
bool BackendAudioOpen(int rate, BackendMixFn mix);
void BackendAudioClose();
void BackendAudioLock();
void BackendAudioUnlock();
void BackendAudioFrameDone(); // called once per ScreenFlip

// Events from the backend into the core.
void KitOnKey(int key_code, bool down);
void KitOnPadButton(int button, bool down); // joypad button n, 0..27
void KitOnPadDirections(int bits);          // PAD_INPUT_* bits from d-pad and stick
void KitOnCloseRequest();
int KitFirstKeyDown(); // the lowest key code held, 0 when none

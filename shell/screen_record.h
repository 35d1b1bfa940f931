// The screen record, save_files/screen.dat: how the window is opened at the next start.
#pragma once

#include <cstddef>
#include <cstdint>

struct ScreenRecord {
    int32_t mark;         // VALID_MARK in a valid file
    int32_t screen_mode;  // 0 ask at start, 1..4 a window of that many times 320x240, 5 full
    int32_t screen_scale; // 0..3, worked out anew at every start, never taken from the file
};
static_assert(sizeof(ScreenRecord) == 12);
static_assert(offsetof(ScreenRecord, mark) == 0 && offsetof(ScreenRecord, screen_mode) == 4 &&
              offsetof(ScreenRecord, screen_scale) == 8);

constexpr int32_t SCREEN_MODE_ASK = 0;
constexpr int32_t SCREEN_MODE_FULL = 5;
inline constexpr const char* SCREEN_RECORD_PATH = "save_files/screen.dat";

extern ScreenRecord screen;

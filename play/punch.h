// Punching the cell in front: a swing, a hard punch, a push that starts a slide, the big punch.
#pragma once

#include <cstdint>

// action_kind of a punch.
constexpr int32_t PUNCH_REFUSED = 0;
constexpr int32_t PUNCH_SWING = 1;
constexpr int32_t PUNCH_HARD = 2;
constexpr int32_t PUNCH_BIG = 3;
constexpr int32_t PUNCH_PUSH = 4;

constexpr int32_t PUNCH_FRAMES = 12;
constexpr int32_t PUNCH_PUSH_FRAMES = 10; // the push hands over to the slide here
constexpr int32_t BIG_PUNCH_FRAMES = 30;
constexpr int32_t PUNCH_COMBO_MAX = 7; // the next counted hard punch is the big one
constexpr int32_t PUNCH_COMBO_TIMEOUT = 20;

struct BigPunchFrame {
    int32_t dy;     // pixels, upward negative
    int32_t column; // picture column, -1 to keep the picture
};
// Index is the frame number 1 to 30 (entry 0 unused); row 8 except frame 27 (row 7).
inline constexpr BigPunchFrame big_punch_frames[BIG_PUNCH_FRAMES + 1] = {
    {0, -1},  {0, 0},   {0, -1},  {0, 1},   {0, -1},  {0, -1},  {0, 2},  {-3, -1},
    {-3, -1}, {-3, -1}, {-3, -1}, {-2, -1}, {-1, -1}, {-1, -1}, {0, 3},  {1, -1},
    {1, -1},  {2, -1},  {3, 4},   {3, -1},  {3, -1},  {3, 5},   {0, -1}, {0, -1},
    {0, -1},  {0, -1},  {0, -1},  {0, -1},  {0, -1},  {0, -1},  {0, -1},
};
constexpr int32_t BIG_PUNCH_SHOW_PUNCH_FRAME = 27;

// The first call decides the punch; then one frame per call in PLAY_PUNCH.
void UpdatePunch();
// One frame of PLAY_SLIDE: drives the slide and picks the state when it stops.
void UpdatePunchPush();

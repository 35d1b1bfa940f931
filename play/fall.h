// Gravity: the fall check, the six-frame fall step with its landings, and stone collection.
#pragma once

#include <cstdint>

// Shared by every rule step (fall, break, bombs, slide); both are 0 whenever play is idle.
extern int32_t step_frame;  // frame counter of the running rule step
extern int32_t moved_count; // rows fallen, or cells slid, before the current move
// Found by the current UpdateFall call: 0 none, 1 the character fell into a stone,
// 2 a stone fell into the character, 99 the stone just collected was the last.
extern int32_t stone_contact;
extern int32_t bar_stop_done; // the current bar's stop was handed to the row above

// Results of UpdateFall.
constexpr int32_t FALL_GOING = 0;
constexpr int32_t FALL_MARKED = 1;
constexpr int32_t FALL_SETTLED = 2;
constexpr int32_t FALL_CLEARED = 99;

constexpr int32_t FALL_STEP_FRAMES = 6;
// Pixels a falling cell moves down in each step frame; entry 0 is the row move itself,
// where the cell lands on its new home position.
inline constexpr int32_t fall_cell_pixels[FALL_STEP_FRAMES] = {2, 3, 3, 2, 3, 3};
// The character's picture centre moves 3 a frame and snaps to the new row (1 pixel).
inline constexpr int32_t fall_player_pixels[FALL_STEP_FRAMES] = {1, 3, 3, 3, 3, 3};

// Marks every cell that falls now; 1 when any does.
int32_t FindFallingCells();
// One frame of the fall sequence; FALL_* result.
int32_t UpdateFall();
// Counts one stone and shows its sparkle at (x, y); 1 when it was the stage's last.
int32_t CollectStone(int32_t x, int32_t y);

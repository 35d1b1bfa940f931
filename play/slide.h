// A punched object sliding away from the character, one cell per six frames.
#pragma once

#include <cstdint>

// Results of SlidePunchedChip.
constexpr int32_t SLIDE_GOING = 0;
constexpr int32_t SLIDE_STOPPED = 1;
constexpr int32_t SLIDE_MARKED = 2;

constexpr int32_t SLIDE_STEP_FRAMES = 6;
// Pixels a sliding piece moves in each step frame; entry 0 is the cell move itself.
inline constexpr int32_t slide_cell_pixels[SLIDE_STEP_FRAMES] = {2, 3, 3, 2, 3, 3};

// One frame of the slide of the object that started at (col, row), moving by direction.
int32_t SlidePunchedChip(int32_t col, int32_t row, int32_t direction);

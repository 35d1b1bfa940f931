// The break step: fifteen frames in which every marked cell breaks at the fifth.
#pragma once

#include <cstdint>

constexpr int32_t BREAK_STEP_FRAMES = 15;
constexpr int32_t BREAK_FRAME = 5;
constexpr int32_t BREAK_MET_BOMB = 99; // step_frame value while handing over to the bombs

// One frame; sets play_state itself (fall check at the end, bombs when a bomb was marked).
void UpdateBreakStep();
// Turns the cell into a stone without counting a new one.
void UncoverStone(int32_t col, int32_t row);

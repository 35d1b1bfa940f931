// Whether what rested on the character's head lost its support after a walk or ride.
#pragma once

#include <cstdint>

extern int32_t head_cell_col; // the cell above the character before the move
extern int32_t head_cell_row;
extern int32_t head_cell_fixed; // 1 when that cell held nothing that can fall

constexpr int32_t SUPPORT_AFTER_WALK = 0;
constexpr int32_t SUPPORT_AFTER_RIDE = 1;

// Remembers the cell above the character; call before it leaves.
void NoteCellAbovePlayer();
// After the move: the left column of the noted object when it can fall now, else 0.
int32_t CheckBarAboveCanFall(int32_t mode);

// Small questions the rules ask about cells, safe at any position.
#pragma once

#include <cstdint>

#include "play/board.h"

constexpr int32_t SOUND_NONE = -1;

// Off the board counts as wall, so a look past the border never reads outside the array.
inline uint8_t KindAt(int32_t col, int32_t row) {
    return IsOnBoard(col, row) ? CellAt(col, row).kind : CELL_WALL;
}

// Everything that gravity pulls; walls, spikes and elevators stay put.
constexpr bool IsFallingKind(uint8_t k) {
    return k == CELL_PLAYER || k == CELL_STONE || k == CELL_COVERED_STONE || IsBarPieceKind(k) ||
           k == CELL_BOMB;
}

// What a hard landing or a hard slide breaks when it is hit.
constexpr bool IsBreakableKind(uint8_t k) {
    return k == CELL_COVERED_STONE || IsChipKind(k) || k == CELL_BOMB;
}

// Columns of the bar through (col, row) from its left end, kept on the board whatever the
// bar fields say.
inline int32_t BarLeft(int32_t col, int32_t row) {
    int32_t left = col - CellAt(col, row).bar_offset;
    return left < 0 ? 0 : left;
}
inline int32_t ClampColumn(int32_t col) {
    return col < 0 ? 0 : col >= BOARD_COLUMNS ? BOARD_COLUMNS - 1 : col;
}

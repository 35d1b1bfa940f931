// The two editor modes that edit the board: painting with the board cursor, and the
// palette of kinds and background tiles.
#pragma once

#include <cstdint>

constexpr int32_t PALETTE_COLUMNS = 12;
constexpr int32_t PALETTE_ROWS = 3;
constexpr int32_t PALETTE_FIRST_TILE_CELL = 24;
constexpr int32_t PALETTE_TILE_COUNT = 9;
constexpr int32_t BOARD_CURSOR_COLUMNS = 15; // the interior, columns 1..15
constexpr int32_t BOARD_CURSOR_ROWS = 13;    // rows 1..13

// Press latches of the buttons the painting mode acts on once per press.
extern int32_t punch_latch;
extern int32_t pause_latch;
extern int32_t edit_back_latch;

// Cursor animations: tick 0..5, frame 0..7.
extern int32_t board_cursor_tick;
extern int32_t board_cursor_frame;
extern int32_t palette_cursor_tick;
extern int32_t palette_cursor_frame;

// The palette cell that offers a kind: k below 4, else k + 8.
int32_t GetPaletteCellOfKind(int32_t kind);
// Writes paint_kind into the interior cell (column, row), keeping the stone count and the
// single player start.
void PaintCell(int32_t column, int32_t row);

void UpdatePaint();
void UpdatePalette();

// The board: 17 by 15 cells, column by column, each a kind with its look and rule state,
// and the few values kept beside it. Every write to a cell goes through the operations
// below (or the emptying and look helpers), so a cell's kind and picture never disagree.
#pragma once

#include <cstdint>

// Cell kinds: one byte in the board, the layouts, the user maps and the undo entries.
constexpr uint8_t CELL_EMPTY = 0;
constexpr uint8_t CELL_PLAYER = 1;
constexpr uint8_t CELL_STONE = 2;
constexpr uint8_t CELL_COVERED_STONE = 3;
constexpr uint8_t CELL_WALL = 4;
constexpr uint8_t CELL_SPIKES = 5;
constexpr uint8_t CELL_CHIP = 6;
constexpr uint8_t CELL_CHIP_LEFT = 7;
constexpr uint8_t CELL_CHIP_MIDDLE = 8;
constexpr uint8_t CELL_CHIP_RIGHT = 9;
constexpr uint8_t CELL_JELLY = 10;
constexpr uint8_t CELL_JELLY_LEFT = 11;
constexpr uint8_t CELL_JELLY_MIDDLE = 12;
constexpr uint8_t CELL_JELLY_RIGHT = 13;
constexpr uint8_t CELL_BOMB = 14;
constexpr uint8_t CELL_ELEVATOR = 15;
constexpr uint8_t CELL_KIND_MAX = CELL_ELEVATOR;

constexpr int32_t BOARD_COLUMNS = 17;
constexpr int32_t BOARD_ROWS = 15;
constexpr int32_t BOARD_CELL_COUNT = BOARD_COLUMNS * BOARD_ROWS; // 255

// The cell sheet: 23 pictures per kind, 21 of animation and the still look at 22.
constexpr int32_t CHIP_FRAMES_PER_KIND = 23;
constexpr int32_t CHIP_FRAME_COUNT = 368; // 23 columns by 16 rows
constexpr int32_t CHIP_STILL_FRAME = 22;

// Canvas position of a cell at rest.
constexpr int32_t CellHomeX(int32_t col) {
    return 24 + 16 * col;
}
constexpr int32_t CellHomeY(int32_t row) {
    return 16 * row;
}
constexpr int32_t CellIndex(int32_t col, int32_t row) {
    return col * BOARD_ROWS + row;
}
constexpr bool IsBorderCell(int32_t col, int32_t row) {
    return col == 0 || col == BOARD_COLUMNS - 1 || row == 0 || row == BOARD_ROWS - 1;
}
constexpr bool IsOnBoard(int32_t col, int32_t row) {
    return col >= 0 && col < BOARD_COLUMNS && row >= 0 && row < BOARD_ROWS;
}

struct BoardCell {
    uint8_t kind;
    int32_t x;          // canvas x of the picture; shifted while a slide runs
    int32_t y;          // canvas y of the picture; shifted while a fall or ride runs
    int32_t graphic;    // picture drawn this frame
    int32_t anim_base;  // chip_frames index of the current look's first picture
    int32_t animated;   // 1 while the shared cell animation drives graphic
    int32_t marked;     // breaks in the next break step
    int32_t falling;    // moves down in the current fall step
    int32_t stopping;   // fall: rests with the cell under it; bombs: armed for the next wave
    int32_t bar_span;   // pieces of its bar minus one; 0 outside bars
    int32_t bar_offset; // column minus the column of its bar's left end; 0 outside bars
};

struct CellPosition {
    int32_t col;
    int32_t row;
};

extern BoardCell board_cells[BOARD_CELL_COUNT];
extern int32_t chip_frames[CHIP_FRAME_COUNT];
extern CellPosition player_cell;
extern int32_t stones_total;
extern int32_t stones_collected;
extern uint8_t layout_buffer[BOARD_CELL_COUNT];

// Every caller passes a position on the board; CellAt does not check.
inline BoardCell& CellAt(int32_t col, int32_t row) {
    return board_cells[CellIndex(col, row)];
}

// Kind groups the rules ask about.
constexpr bool IsChipKind(uint8_t k) {
    return k >= CELL_CHIP && k <= CELL_CHIP_RIGHT;
}
constexpr bool IsJellyKind(uint8_t k) {
    return k >= CELL_JELLY && k <= CELL_JELLY_RIGHT;
}
constexpr bool IsBarPieceKind(uint8_t k) {
    return IsChipKind(k) || IsJellyKind(k);
}

// One character per kind, as the layouts in the source, the test boards and the state dump
// write boards: # wall, . empty, P character, o stone, O covered stone, ^ spikes, c chip,
// [ = ] chip bar, j jelly, ( - ) jelly bar, B bomb, E elevator.
constexpr char CELL_CHARS[] = ".PoO#^c[=]j(-)BE";
constexpr char CellCharFromKind(uint8_t kind) {
    return kind <= CELL_KIND_MAX ? CELL_CHARS[kind] : '?';
}
// CELL_KIND_INVALID for a character outside the legend.
constexpr uint8_t CELL_KIND_INVALID = 255;
constexpr uint8_t CellKindFromChar(char c) {
    for (uint8_t k = 0; k <= CELL_KIND_MAX; k++)
        if (CELL_CHARS[k] == c) return k;
    return CELL_KIND_INVALID;
}

// Cell operations.
void SetCell(uint8_t kind, int32_t col, int32_t row);
void MovePlayerCell(int32_t col, int32_t row);
void OffsetCellY(int32_t col, int32_t row, int32_t direction, int32_t picture_only);
void SettleElevator(int32_t col, int32_t row, int32_t direction);
void SetMadeChip(int32_t col, int32_t row, int32_t span, int32_t offset);
void MoveCell(int32_t from_col, int32_t to_col, int32_t from_row, int32_t to_row);
void ReshapeBars();
void ComputeBarSpans();
void ResetBoard();

// Looks and emptying, shared by the rules, the sweep and the undo restore.
// Emptied: CELL_EMPTY, the empty picture, every flag and bar field 0; x and y stay.
void EmptyCell(int32_t col, int32_t row);
// Resting look of the cell's kind (kinds 2..15; the empty and character looks otherwise).
void SetRestingLook(int32_t col, int32_t row);
// Still look (frame 22 of the kind's row), not animated: a marked or half-made cell.
void SetStillLook(int32_t col, int32_t row);

// The stage editor scene: one user map painted cell by cell, named, given a tile and music,
// and saved to its file. Painting and the palette live in editor/paint.h, the pictures and
// drawing in editor/editor_draw.h.
#pragma once

#include <cstdint>

constexpr int32_t EDITOR_MENU = 0;
constexpr int32_t EDITOR_PAINT = 1;
constexpr int32_t EDITOR_NAME = 2;
constexpr int32_t EDITOR_MUSIC = 3;
constexpr int32_t EDITOR_LEAVE_ASK = 4;
constexpr int32_t EDITOR_PALETTE = 5;
constexpr int32_t EDITOR_NOTICE = 6;

constexpr int32_t EDITOR_MENU_EDIT = 0;
constexpr int32_t EDITOR_MENU_SAVE = 1;
constexpr int32_t EDITOR_MENU_NAME = 2;
constexpr int32_t EDITOR_MENU_MUSIC = 3;
constexpr int32_t EDITOR_MENU_LEAVE = 4;

constexpr int32_t EDITOR_CELL_COUNT = 255;
constexpr int32_t EDITOR_MAX_STONES = 99;

// One cell of the editor's grid.
struct EditorCell {
    int32_t x;       // left edge on the canvas, 24 + 16 x column
    int32_t y;       // top edge, 16 x row
    int32_t graphic; // picture drawn for the cell
    int32_t kind;    // cell kind 0..15
};

// Column by column: index column x 15 + row. The border always holds walls.
extern EditorCell editor_grid[EDITOR_CELL_COUNT];

extern int32_t editor_mode;
extern int32_t editor_menu_item; // 0..4
extern int32_t board_cursor;     // (row - 1) x 15 + (column - 1) over the interior, 0..194
extern int32_t palette_cursor;   // 0..35 over the 12 x 3 palette
extern int32_t leave_item;       // 0 stay, 1 leave
extern int32_t music_cursor;     // 0..5
extern int32_t notice_item;      // always 0
extern int32_t paint_kind;
extern int32_t map_changed; // 1 while the map holds changes not yet saved
extern int32_t stone_count;
extern int32_t start_placed;
extern int32_t start_column;
extern int32_t start_row;
extern int32_t edit_slot; // 0..14

// The paint flag of the board cursor: written by the shell's MoveEditCursor, 1 in a frame
// in which the cell under the cursor is to be painted.
extern int32_t editor_decided;

void ResetEditor();
void OpenEditMapInEditor(int32_t status);
void UpdateEditor();
void ApplyEnteredName();
void StoreEditorGrid();

int32_t LoadEditor();
void DrawEditor();

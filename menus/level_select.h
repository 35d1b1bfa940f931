// Level select: the 10 by 10 grid of built-in stages, the unlock rules applied at each
// first clear, and the count of cleared stages. Submenu of title item 0.
#pragma once

#include <cstdint>

#include "menus/progress.h"

constexpr int32_t LEVEL_WORLDS = 10;      // grid rows 0 to 9
constexpr int32_t LEVEL_PLACES = 10;      // grid columns 0 to 9
constexpr int32_t LEVEL_BACK_ROW = 10;    // the row under the grid that closes the menu
constexpr int32_t LEVEL_BLINK_CYCLE = 36; // level_blink / 9 is the blink frame 0 to 3
constexpr int32_t LEVEL_BLINK_RESTART = 9;
constexpr int32_t LEVEL_LAST_STAGE = 99; // its clear leads to the ending

extern int32_t level_row;      // 0 to 10
extern int32_t level_col;      // 0 to 9, 0 on the back row
extern int32_t selected_stage; // level_row * 10 + level_col
extern int32_t previous_stage; // selected_stage after the previous frame
extern int32_t level_blink;    // 0 to 35
extern int32_t level_decided;  // the level select's decide flag

// The stone sheet: rows of 4 blink frames, the first of each row the plain look.
constexpr int32_t STONE_FRAMES = 12;
constexpr int32_t STONE_ROW_UNLOCKED = 0;
constexpr int32_t STONE_ROW_CLEARED = 4;
constexpr int32_t STONE_ROW_LOCKED = 8;
// The place numbers: frame p for place p, 10 + p for the selected cell.
constexpr int32_t NUMBER_FRAMES = 20;
constexpr int32_t NUMBER_SELECTED = 10;
extern int32_t stone_frames[STONE_FRAMES];
extern int32_t stage_number_frames[NUMBER_FRAMES];

// Pictures of the grid cell of each stage: its stone and its place number.
extern int32_t stage_stone_pictures[PROGRESS_STAGES];
extern int32_t stage_number_pictures[PROGRESS_STAGES];
// The cleared count: units and tens digit pictures and the units digit's x (the tens
// stand 8 pixels to its left). At 100 the units place shows count_full_picture instead
// and the tens place nothing.
extern int32_t count_units_picture;
extern int32_t count_tens_picture;
extern int32_t count_units_x;
extern int32_t count_full_picture;
extern int32_t level_cursor_x; // the cursor mark, one frame behind the cursor
extern int32_t level_cursor_y;

int32_t LoadLevelSelect(); // 0, or -1 when a picture fails to load
void UpdateLevelSelect();
void DrawLevelSelect();

// Records the clear of built-in stage 0 to 99: on a first clear it applies the unlock
// rules and writes save_files/save.dat at once; a repeated clear changes and writes
// nothing. Returns 1 for stage 99 (every clear of it leads to the ending), else 0.
int32_t RecordStageClear(int32_t stage);
void RefreshLevelGrid();    // every cell's pictures from progress and the cursor
void RefreshClearedCount(); // the count's digit pictures and positions

// Level select: the 10 by 10 grid of built-in stages, the unlock rules applied at each
// first clear, and the count of cleared stages. Submenu of title item 0.
#pragma once

#include <cstdint>

#include "menus/progress.h"
#include "shell/draw_record.h"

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

// Each stage's cell: its stone at (16 x (place + 7), 16 x world + 40) and its place
// number 3 right and 9 down of it.
struct StageCell {
    DrawRecord stone;
    DrawRecord number;
};
extern StageCell stage_cells[PROGRESS_STAGES];

// The level select's other pictures, in drawing order (the cells come after the cursor).
enum LevelRecord : int32_t {
    LEVEL_HEADING,
    LEVEL_CURSOR, // one frame behind the cursor
    LEVEL_COUNT_LABEL,
    // The cleared count: the units place, and the tens 8 pixels left of it; once every
    // stage is cleared the units place shows level_count_full and the tens nothing.
    LEVEL_COUNT_UNITS,
    LEVEL_COUNT_TENS,
    LEVEL_TOP_LINE,
    LEVEL_RECORD_COUNT,
};
extern DrawRecord level_records[LEVEL_RECORD_COUNT];
extern int32_t level_count_full;

int32_t LoadLevelSelect(); // 0, or -1 when a picture fails to load
void UpdateLevelSelect();
void DrawLevelSelect();

// Records the clear of built-in stage 0 to 99: on a first clear it applies the unlock
// rules and writes save_files/save.dat at once; a repeated clear changes and writes
// nothing. Returns 1 for stage 99 (every clear of it leads to the ending), else 0.
int32_t RecordStageClear(int32_t stage);
void RefreshLevelGrid();    // every cell's pictures from progress and the cursor
void RefreshClearedCount(); // the count's digit pictures and positions

/*
 * Shows the grid of stages, moves a cursor over it and starts the chosen stage, and also records
 * clears and the unlocks that follow from them. The progress record decides how each stone looks
 * and whether a stage can start. UpdateLevelSelect redraws just the cells whose look changes,
 * while RefreshLevelGrid sets them all after a load or a new clear. Both rely on the picture
 * tables filled by LoadLevelSelect.
 */
#include "menus/level_select.h"

#include "kit/kit.h"
#include "menus/progress.h"
#include "menus/title.h"
#include "play/play_state.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/record_file.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"

int32_t level_row = 0;
int32_t level_col = 0;
int32_t selected_stage = 0;
int32_t previous_stage = 0;
int32_t level_blink = LEVEL_BLINK_RESTART;
int32_t level_decided = 0;

StageCell stage_cells[PROGRESS_STAGES];
DrawRecord level_records[LEVEL_RECORD_COUNT];
int32_t level_count_full = -1;
int32_t stone_frames[STONE_FRAMES];
int32_t stage_number_frames[NUMBER_FRAMES];

namespace {

constexpr int32_t CURSOR_BASE_X = 104;
constexpr int32_t CURSOR_BASE_Y = 40;
constexpr int32_t CELL_SIZE = 16;

// Entries stand in the order of the LEVEL_ record indexes, so a new index needs its entry at the
// same position.
constexpr DrawRecord LEVEL_LAYOUT[LEVEL_RECORD_COUNT] = {
    {40, 32, -1},   {CURSOR_BASE_X, CURSOR_BASE_Y, -1},
    {208, 220, -1}, {256, 220, -1},
    {248, 220, -1}, {88, 16, -1},
};

// Loaded in this order; the first failure stops the loading.
struct LevelPictureFile {
    const char* path;
    int32_t* picture;
};
const LevelPictureFile LEVEL_FILES[] = {
    {"game_files/graph/menu/mes_level_01.png", &level_records[LEVEL_HEADING].picture},
    {"game_files/graph/menu/mes_level_003.png", &level_records[LEVEL_COUNT_LABEL].picture},
    {"game_files/graph/menu/mes_level_004.png", &level_count_full},
    {"game_files/graph/menu/mes_level_005.png", &level_records[LEVEL_TOP_LINE].picture},
};

// With ten places a row, stage 23 gets x 16 * (3 + 7) = 160 and y 16 * 2 + 40 = 72. The cursor
// mark for it is at x 152, 8 to the left.
constexpr int32_t StoneX(int32_t stage) {
    return CELL_SIZE * (stage % LEVEL_PLACES + 7);
}
constexpr int32_t StoneY(int32_t stage) {
    return CELL_SIZE * (stage / LEVEL_PLACES) + 40;
}

// Locked is tested first, so a stage marked both locked and cleared looks locked.
int32_t StoneRow(int32_t stage) {
    if (progress.stage_unlocked[stage] == 0) return STONE_ROW_LOCKED;
    if (progress.stage_cleared[stage] != 0) return STONE_ROW_CLEARED;
    return STONE_ROW_UNLOCKED;
}

void SetPlainLook(int32_t stage) {
    stage_cells[stage].stone.picture = stone_frames[StoneRow(stage)];
    stage_cells[stage].number.picture = stage_number_frames[stage % LEVEL_PLACES];
}

// Each blink picture lasts nine counts: a level_blink of 20 gives offset 2. The sheet has four
// stones across, so the cycle must not exceed 36 or the offset would run into the next state's
// row.
void SetSelectedLook(int32_t stage) {
    stage_cells[stage].stone.picture = stone_frames[StoneRow(stage) + level_blink / 9];
    stage_cells[stage].number.picture = stage_number_frames[NUMBER_SELECTED + stage % LEVEL_PLACES];
}

void PlaceCursorMark(int32_t x, int32_t y) {
    level_records[LEVEL_CURSOR].x = x;
    level_records[LEVEL_CURSOR].y = y;
}

void Unlock(int32_t stage) {
    progress.stage_unlocked[stage] = 1;
}

// Reads stage_cleared and cleared_count, so both must already include this clear. With ten places
// a world, stage 23 has world_first 20 and place 3, and stage 29 opens once 21 to 28 are all
// cleared. Place 9 opens after the other eight, so when stages are cleared in unlocked order, the
// clear that completes the first nine worlds is a place 9 and reaches the test for 90.
void ApplyUnlockRules(int32_t stage) {
    int32_t world_first = LEVEL_PLACES * (stage / LEVEL_PLACES);
    int32_t place = stage - world_first;
    if (place == 0) {
        for (int32_t p = 1; p <= 8; p++) Unlock(world_first + p);
    } else if (place <= 8) {
        int32_t cleared = 0;
        for (int32_t p = 1; p <= 8; p++) cleared += progress.stage_cleared[world_first + p] != 0;
        if (cleared == 8) Unlock(world_first + 9);
    } else if (world_first == 0) {
        // The first world's last stage opens worlds 1 to 8 and the user maps; the last
        // world waits until the others are complete.
        for (int32_t world = 1; world <= 8; world++) Unlock(LEVEL_PLACES * world);
        progress.edit_maps_unlocked = 1;
    } else if (progress.cleared_count == 90) {
        Unlock(90);
    }
}

} // namespace

int32_t LoadLevelSelect() {
    level_row = 0;
    level_col = 0;
    level_decided = 0;
    selected_stage = 0;
    previous_stage = 0;
    level_blink = LEVEL_BLINK_RESTART;
    if (assets_loaded == 0) {
        // The layout is copied before the loading, since its -1 pictures would otherwise overwrite
        // loaded handles.
        for (int32_t i = 0; i < LEVEL_RECORD_COUNT; i++) level_records[i] = LEVEL_LAYOUT[i];
        for (int32_t s = 0; s < PROGRESS_STAGES; s++) {
            stage_cells[s].stone = {StoneX(s), StoneY(s), -1};
            // The number goes below the stone, which is 8 high: 9 down plus its own 6 ends at 15,
            // inside the 16 pixel cell.
            stage_cells[s].number = {StoneX(s) + 3, StoneY(s) + 9, -1};
        }
        level_records[LEVEL_CURSOR].picture = glyph_sprites[GLYPH_CURSOR];
        for (const LevelPictureFile& file : LEVEL_FILES) {
            *file.picture = LoadGraph(file.path);
            if (*file.picture == -1) return -1;
        }
        if (LoadDivGraph("game_files/graph/menu/font_stone_001.png", STONE_FRAMES, 4, 3, 8, 8,
                         stone_frames, FALSE) == -1)
            return -1;
        if (LoadDivGraph("game_files/graph/menu/font_num_003.png", NUMBER_FRAMES, 10, 2, 8, 6,
                         stage_number_frames, FALSE) == -1)
            return -1;
    }
    RefreshLevelGrid();
    return 0;
}

void UpdateLevelSelect() {
    PlaceCursorMark(CURSOR_BASE_X + CELL_SIZE * level_col, CURSOR_BASE_Y + CELL_SIZE * level_row);
    MoveMenuCursor(0, level_row, level_decided, 1, LEVEL_BACK_ROW + 1, 1, 0, 0);
    if (level_row < LEVEL_BACK_ROW) {
        MoveMenuCursor(1, level_col, level_decided, LEVEL_PLACES, 1, 0, 1, 0);
    } else {
        // The back row has a single place. Its selected_stage can lie past the last cell, which is
        // why the look changes below test against PROGRESS_STAGES.
        level_col = 0;
    }
    selected_stage = level_row * LEVEL_PLACES + level_col;
    if (selected_stage != previous_stage) level_blink = LEVEL_BLINK_RESTART;

    if (level_decided == 1) {
        se_requests[SE_DECIDE] = 1;
        if (level_row == LEVEL_BACK_ROW) {
            PlaceCursorMark(CURSOR_BASE_X, CURSOR_BASE_Y);
            level_row = 0;
            title_submenu = 0;
        } else if (progress.stage_unlocked[selected_stage] != 0) {
            level_blink = LEVEL_BLINK_RESTART;
            StartStage(selected_stage, 0);
            StartTransition(SCENE_PLAY);
        }
    }

    // previous_stage is updated only here, after the comparison that restarts the blink and after
    // the old cell has its plain look back.
    if (previous_stage != selected_stage) {
        if (previous_stage < PROGRESS_STAGES) SetPlainLook(previous_stage);
        previous_stage = selected_stage;
    }
    if (selected_stage < PROGRESS_STAGES) SetSelectedLook(selected_stage);
    level_blink = (level_blink + 1) % LEVEL_BLINK_CYCLE;
    RefreshClearedCount();
}

void DrawLevelSelect() {
    DrawRecordGraph(level_records[LEVEL_HEADING]);
    DrawRecordGraph(level_records[LEVEL_CURSOR]);
    for (const StageCell& cell : stage_cells) {
        DrawRecordGraph(cell.stone);
        DrawRecordGraph(cell.number);
    }
    for (int32_t i = LEVEL_COUNT_LABEL; i <= LEVEL_TOP_LINE; i++) DrawRecordGraph(level_records[i]);
}

// A repeated clear changes and writes nothing, yet the last stage still returns 1. The flag and
// count are set before the unlock rules that read them, and the file is written after those rules
// so that it holds the new unlocks.
int32_t RecordStageClear(int32_t stage) {
    // Only built-in stages have a place in the record; anything else records nothing.
    if (stage < 0 || stage >= PROGRESS_STAGES) return 0;
    if (progress.stage_cleared[stage] == 0) {
        progress.stage_cleared[stage] = 1;
        // A count read from a foreign file may already stand at its top; it never wraps.
        if (progress.cleared_count < 255) progress.cleared_count++;
        ApplyUnlockRules(stage);
        progress.mark = VALID_MARK;
        WriteRecordFile(PROGRESS_RECORD_PATH, &progress, sizeof progress);
        RefreshLevelGrid();
        RefreshClearedCount();
    }
    return stage == LEVEL_LAST_STAGE ? 1 : 0;
}

void RefreshLevelGrid() {
    for (int32_t s = 0; s < PROGRESS_STAGES; s++) {
        if (s == selected_stage) {
            SetSelectedLook(s);
        } else {
            SetPlainLook(s);
        }
    }
}

// Below ten the units digit is at 256 with a blank to its left; from ten on the pair moves right
// by 8. A count of 42 puts the 4 at 256 and the 2 at 264.
void RefreshClearedCount() {
    int32_t n = progress.cleared_count;
    DrawRecord& units = level_records[LEVEL_COUNT_UNITS];
    DrawRecord& tens = level_records[LEVEL_COUNT_TENS];
    if (n >= PROGRESS_STAGES) {
        // Every stage cleared: one picture stands in place of the digits.
        units = {256, 220, level_count_full};
        tens = {248, 220, 0};
        return;
    }
    // The count starts at x 256 whatever its length.
    units.x = n < 10 ? 256 : 264;
    units.y = 220;
    units.picture = digit_sprites[n % 10];
    tens.x = units.x - 8;
    tens.y = 220;
    tens.picture = n < 10 ? digit_sprites[DIGIT_BLANK] : digit_sprites[(n / 10) % 10];
}

/*
 * Runs one user map's editing session as a set of modes: UpdateEditor hands control to the
 * function for editor_mode, which may switch the mode for the next call. The map lives in two
 * places: painted cells go to editor_grid, while name, music and tile go straight to edit_map, so
 * StoreEditorGrid must copy the cells across before a save. OpenEditMapInEditor starts a session
 * by resetting everything and then loading the chosen slot. Edits set map_changed, a successful
 * write clears it, and it decides whether leaving asks first.
 */
#include "editor/editor.h"

#include "editor/edit_map.h"
#include "editor/edit_map_menu.h"
#include "editor/editor_draw.h"
#include "editor/name_entry.h"
#include "editor/paint.h"
#include "menus/config_menu.h"
#include "play/board.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"

EditorCell editor_grid[EDITOR_CELL_COUNT];
int32_t editor_mode;
int32_t editor_menu_item;
int32_t board_cursor;
int32_t palette_cursor;
int32_t leave_item;
int32_t music_cursor;
int32_t notice_item;
int32_t paint_kind;
int32_t map_changed;
int32_t stone_count;
int32_t start_placed;
int32_t start_column;
int32_t start_row;
int32_t edit_slot;
int32_t editor_decided;

namespace {

constexpr int32_t MENU_ITEM_COUNT = 5;
constexpr int32_t MUSIC_CHOICE_COUNT = 6;
constexpr int32_t LEAVE_STAY = 0;

bool IsBorder(int32_t column, int32_t row) {
    return column == 0 || column == BOARD_COLUMNS - 1 || row == 0 || row == BOARD_ROWS - 1;
}

// The border gets its own frame instead of the wall kind's picture, although the stored kind is
// the ordinary wall.
void SetBorderWall(EditorCell& cell) {
    cell.kind = CELL_WALL;
    cell.graphic = edit_kind_pictures[EDIT_BORDER_WALL_FRAME];
}

// The map a new slot starts from: walls on the border, nothing inside, a blank name.
void ResetEditMapRecord() {
    edit_map.mark = VALID_MARK;
    edit_map.clear_state = 0;
    edit_map.bgm_choice = 0;
    edit_map.bg_tile = 0;
    for (int32_t& glyph : edit_map.map_name) glyph = GLYPH_BLANK;
    for (int32_t row = 0; row < BOARD_ROWS; ++row) {
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column) {
            edit_map.map_cells[row * BOARD_COLUMNS + column] =
                IsBorder(column, row) ? CELL_WALL : CELL_EMPTY;
        }
    }
}

// UpdateMenu places the mark before it reads input, so the mark still stands at the old item here;
// both go back to the first item together.
void LeaveEditor() {
    editor_records[EDITOR_RECORD_MENU_CURSOR].x = 24;
    editor_menu_item = 0;
    PlayBgm(BGM_STOP);
    scene = SCENE_TITLE;
}

void Save() {
    if (map_changed == 0) return;
    // A map needs its start and at least one stone before it can be saved; otherwise nothing is
    // written and the notice opens, with map_changed left at 1.
    if (start_placed != 1 || stone_count < 1) {
        editor_mode = EDITOR_NOTICE;
        return;
    }
    StoreEditorGrid();
    // A write that fails leaves the old file on disk, so the changes still count as unsaved.
    if (WriteEditMap(0, edit_slot) == 0) map_changed = 0;
}

void UpdateMenu() {
    DrawRecord& mark = editor_records[EDITOR_RECORD_MENU_CURSOR];
    mark.picture = glyph_sprites[GLYPH_CURSOR];
    // Placed from the item as it stood before this frame's input, so a move shows one frame later.
    // Item 3 puts the mark at 24 + 48 x 3 = 168.
    mark.x = 24 + 48 * editor_menu_item;
    mark.y = 1;
    MoveMenuCursor(0, editor_menu_item, editor_decided, MENU_ITEM_COUNT, 1, 0, 0, 0);
    if (editor_decided == 1) {
        se_requests[SE_DECIDE] = 1;
        switch (editor_menu_item) {
        case EDITOR_MENU_EDIT: editor_mode = EDITOR_PAINT; break;
        case EDITOR_MENU_SAVE: Save(); break;
        case EDITOR_MENU_NAME:
            editor_mode = EDITOR_NAME;
            // UpdateNameEntry derives the editor's next mode from this flag; without it the editor
            // would drop straight back to the menu.
            name_entry_open = 1;
            break;
        case EDITOR_MENU_MUSIC:
            // Choices count from 0 and tunes from 1. music_cursor already equals bgm_choice here,
            // because the music window closes only on a decision that makes them equal.
            PlayBgm(edit_map.bgm_choice + 1);
            editor_mode = EDITOR_MUSIC;
            break;
        default:
            if (map_changed == 0) {
                LeaveEditor();
                ScanEditMaps();
            } else {
                editor_mode = EDITOR_LEAVE_ASK;
            }
            break;
        }
    }
    // Another mode has taken over, so the mark shows its second glyph until UpdateMenu runs again
    // and restores the first.
    if (editor_mode != EDITOR_MENU) mark.picture = glyph_sprites_hi[GLYPH_CURSOR];
}

void UpdateMusic() {
    int32_t before = music_cursor;
    MoveMenuCursor(0, music_cursor, editor_decided, MUSIC_CHOICE_COUNT, 1, 1, 1, 0);
    // Requested only after a move, so a resting cursor does not ask for the same tune every frame.
    if (music_cursor != before) PlayBgm(music_cursor + 1);
    if (editor_decided == 1) {
        se_requests[SE_DECIDE] = 1;
        if (music_cursor != edit_map.bgm_choice) {
            edit_map.bgm_choice = music_cursor;
            ShowMusicChoice();
            map_changed = 1;
        }
        PlayBgm(BGM_STAGE_1);
        editor_mode = EDITOR_MENU;
    }
    ShowMusicCursor();
}

void UpdateLeaveAsk() {
    editor_records[EDITOR_RECORD_LEAVE_CURSOR].y = 108 + 16 * leave_item;
    MoveMenuCursor(0, leave_item, editor_decided, 1, 2, 0, 0, 0);
    if (editor_decided != 1) return;
    se_requests[SE_DECIDE] = 1;
    editor_mode = EDITOR_MENU;
    if (leave_item == LEAVE_STAY) {
        // leave_item is 0 here, but the mark was placed before this frame's move and may still
        // stand at 124, the leave row.
        editor_records[EDITOR_RECORD_LEAVE_CURSOR].y = 108;
    } else {
        // Nothing is written: the file keeps what was last saved. The menu reads every
        // file again itself, since it cleared its scan when it opened the editor.
        LeaveEditor();
    }
}

void UpdateNotice() {
    MoveMenuCursor(0, notice_item, editor_decided, 1, 1, 1, 1, 0);
    if (editor_decided == 1) {
        se_requests[SE_DECIDE] = 1;
        editor_mode = EDITOR_MENU;
    }
}

} // namespace

// Puts a blank map in both the grid and edit_map. The pictures must be loaded first, because their
// handles are copied into cells and records. Cell positions are left alone; LoadEditor sets them.
void ResetEditor() {
    editor_mode = EDITOR_MENU;
    editor_menu_item = 0;
    board_cursor = 0;
    palette_cursor = 0;
    leave_item = 0;
    music_cursor = 0;
    notice_item = 0;
    paint_kind = CELL_EMPTY;
    map_changed = 0;
    stone_count = 0;
    start_placed = 0;
    start_column = 0;
    start_row = 0;
    edit_slot = 0;
    punch_latch = 0;
    pause_latch = 0;
    edit_back_latch = 0;
    board_cursor_tick = 0;
    board_cursor_frame = 0;
    palette_cursor_tick = 0;
    palette_cursor_frame = 0;
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column) {
        for (int32_t row = 0; row < BOARD_ROWS; ++row) {
            EditorCell& cell = editor_grid[column * BOARD_ROWS + row];
            if (IsBorder(column, row)) {
                SetBorderWall(cell);
            } else {
                cell.kind = CELL_EMPTY;
                cell.graphic = edit_kind_pictures[CELL_EMPTY];
            }
        }
    }
    ResetEditMapRecord();
    ResetEditorRecords();
}

void OpenEditMapInEditor(int32_t status) {
    ResetEditor();
    ResetNameEntry();
    editor_records[EDITOR_RECORD_KEY_DECIDE].picture = button_key_pictures[BUTTON_DECIDE];
    editor_records[EDITOR_RECORD_KEY_PUNCH].picture = button_key_pictures[BUTTON_PUNCH];
    editor_records[EDITOR_RECORD_KEY_PAUSE].picture = button_key_pictures[BUTTON_PAUSE];
    editor_records[EDITOR_RECORD_KEY_EDIT_BACK].picture = button_key_pictures[BUTTON_EDIT_BACK];
    edit_slot = map_menu_row < 0 || map_menu_row > EDIT_MAP_COUNT - 1 ? 0 : map_menu_row;
    // An empty slot needs no more: the reset already left a blank map, with the marks and digits
    // matching tile 0 and music 0.
    if (status == SLOT_EMPTY) return;
    ReadEditMap(edit_slot);
    if (edit_map.mark != VALID_MARK) {
        // The file stopped reading as valid since the menu's scan: edit it as a new map, so
        // what is shown and what a save writes agree.
        ResetEditMapRecord();
        return;
    }
    SetNameEntryName(edit_map.map_name);
    music_cursor = edit_map.bgm_choice;
    ShowMusicChoice();
    ShowMusicCursor();
    int32_t stones = 0;
    for (int32_t row = 0; row < BOARD_ROWS; ++row) {
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column) {
            EditorCell& cell = editor_grid[column * BOARD_ROWS + row];
            // The border is walls before anything is counted, so a start or a stone in a
            // border byte is neither remembered nor counted.
            if (IsBorder(column, row)) {
                SetBorderWall(cell);
                continue;
            }
            int32_t kind = edit_map.map_cells[row * BOARD_COLUMNS + column];
            // GetEditKindPicture would clamp the picture alone; clamping here keeps the cell's
            // kind in step with it.
            if (kind > CELL_KIND_MAX) kind = CELL_ELEVATOR;
            cell.kind = kind;
            cell.graphic = GetEditKindPicture(kind);
            if (kind == CELL_PLAYER) {
                start_placed = 1;
                start_column = column;
                start_row = row;
            }
            if (kind == CELL_STONE || kind == CELL_COVERED_STONE) ++stones;
        }
    }
    stone_count = stones;
    ShowStoneCount();
    PlaceTileMark();
}

void UpdateEditor() {
    switch (editor_mode) {
    case EDITOR_MENU: UpdateMenu(); break;
    case EDITOR_PAINT: UpdatePaint(); break;
    // The returned 2 and 0 are the values of EDITOR_NAME and EDITOR_MENU, so renumbering the modes
    // means changing UpdateNameEntry too.
    case EDITOR_NAME: editor_mode = UpdateNameEntry(); break;
    case EDITOR_MUSIC: UpdateMusic(); break;
    case EDITOR_LEAVE_ASK: UpdateLeaveAsk(); break;
    case EDITOR_PALETTE: UpdatePalette(); break;
    case EDITOR_NOTICE: UpdateNotice(); break;
    default: editor_mode = EDITOR_MENU; break;
    }
    editor_records[EDITOR_RECORD_MENU_BAR].picture = menu_bar_pictures[map_changed == 1 ? 1 : 0];
}

// Called when the name dialog closes. Confirming an identical name leaves map_changed alone, so it
// does not cause a question on leaving.
void ApplyEnteredName() {
    bool changed = false;
    for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) {
        if (entered_name[i] != edit_map.map_name[i]) {
            edit_map.map_name[i] = entered_name[i];
            changed = true;
        }
    }
    if (changed) map_changed = 1;
}

// Copies the kinds from the grid's column order into the record's row order: column 2, row 3 is
// grid index 2 x 15 + 3 = 33 and record index 3 x 17 + 2 = 53. Pictures are not stored, since
// opening a map derives them from the kinds.
void StoreEditorGrid() {
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column) {
        for (int32_t row = 0; row < BOARD_ROWS; ++row) {
            edit_map.map_cells[row * BOARD_COLUMNS + column] =
                static_cast<uint8_t>(editor_grid[column * BOARD_ROWS + row].kind);
        }
    }
}

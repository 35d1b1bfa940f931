/*
 * Runs the menu of user-map slots: it turns the map files into row pictures, moves the cursor and
 * acts on a decision. LoadEditMapMenu must succeed first, since scanning and refreshing copy
 * picture handles it loads. Each update rescans the files if map_slots_scanned is 0, moves the
 * cursors, handles a decision and then refreshes the rows; drawing just paints the resulting
 * records. Leaving the menu clears that flag, so the next visit sees files changed in the
 * meantime. All scans go through the shared edit_map, which therefore doesn't keep the selected
 * slot's map.
 */
#include "editor/edit_map_menu.h"

#include "editor/editor.h"
#include "menus/title.h"
#include "play/play_state.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"

int32_t map_slot_status[EDIT_MAP_COUNT];
MapSlotSummary map_slot_summaries[EDIT_MAP_COUNT];
int32_t map_menu_mode;
int32_t map_menu_row;
int32_t map_menu_decided;
int32_t map_slots_scanned;
DrawRecord map_menu_records[MAP_MENU_RECORD_COUNT];
DrawRecord map_row_records[EDIT_MAP_COUNT][MAP_ROW_RECORD_COUNT];
int32_t map_mode_pictures[2];
int32_t map_label_pictures[2];
int32_t map_status_pictures[4];
int32_t clear_mark_pictures[3];

namespace {

// Indexed by the MAP_ROW constants, so the ones digit (128) comes before the tens (120). The
// status and the first name glyph share x 160: in a valid row the name is painted over the status
// picture.
constexpr int32_t ROW_RECORD_X[MAP_ROW_RECORD_COUNT] = {80,  128, 120, 160, 160, 168, 176,
                                                        184, 192, 200, 208, 216, 232};

// Whether a decision on the slot does something in the current mode.
bool SlotAvailable(int32_t status) {
    if (status == SLOT_VALID) return true;
    return map_menu_mode == MAP_MENU_EDIT && status == SLOT_EMPTY;
}

// Rebuilt on each update because the mode alone changes how a row looks: an empty slot is
// available in edit mode but not in play mode.
void RefreshRows() {
    for (int32_t slot = 0; slot < EDIT_MAP_COUNT; ++slot) {
        DrawRecord* row = map_row_records[slot];
        int32_t status = map_slot_status[slot];
        bool available = SlotAvailable(status);
        const int32_t* digits = available ? digit_sprites : digit_sprites_alt;
        row[MAP_ROW_LABEL].picture = map_label_pictures[available ? 0 : 1];
        // Slots show as 01..15: slot 9 gives ones 0 and tens 1.
        row[MAP_ROW_ONES].picture = digits[(slot + 1) % 10];
        row[MAP_ROW_TENS].picture = digits[(slot + 1) / 10];
        int32_t status_frame = 3;
        if (status == SLOT_VALID) status_frame = 0;
        if (status == SLOT_EMPTY) status_frame = map_menu_mode == MAP_MENU_EDIT ? 1 : 2;
        row[MAP_ROW_STATUS].picture = map_status_pictures[status_frame];
        // A scan sets the clear mark for valid slots only, so a slot that is no longer valid would
        // keep its old one. Valid rows are left alone, which preserves a mark set by
        // SetMapRowClearMark.
        if (status != SLOT_VALID) row[MAP_ROW_CLEAR].picture = clear_mark_pictures[0];
    }
}

void Decide() {
    // Requested before the slot is checked, so the sound also comes with a decision on a slot that
    // can't be used, which does nothing else.
    se_requests[SE_DECIDE] = 1;
    if (map_menu_row > EDIT_MAP_COUNT - 1) {
        map_menu_row = 0;
        map_menu_mode = MAP_MENU_PLAY;
        map_slots_scanned = 0;
        title_submenu = 0;
        // The update has already placed the cursor for this frame; without this it would stay at
        // the back row's y, 44 + 12 * 15 = 224.
        map_menu_records[MAP_MENU_CURSOR].y = MAP_ROW_TOP;
        return;
    }
    int32_t status = map_slot_status[map_menu_row];
    if (map_menu_mode == MAP_MENU_PLAY && status == SLOT_VALID) {
        // Stage loading sets SCENE_LOAD_FAILED when the file stopped reading as valid; the
        // wipe started after it replaces that, so the fallback layout is played instead.
        StartStage(map_menu_row, 1);
        StartTransition(SCENE_PLAY);
        map_slots_scanned = 0;
    } else if (map_menu_mode == MAP_MENU_EDIT && (status == SLOT_EMPTY || status == SLOT_VALID)) {
        scene = SCENE_EDITOR;
        OpenEditMapInEditor(status);
        PlayBgm(BGM_STAGE_1);
        map_slots_scanned = 0;
    }
}

} // namespace

// Values out of range are ignored and the row keeps its picture, so neither array is indexed
// outside its bounds.
void SetMapRowClearMark(int32_t slot, int32_t clear_state) {
    if (slot < 0 || slot > EDIT_MAP_COUNT - 1) return;
    if (clear_state < 0 || clear_state > 2) return;
    map_row_records[slot][MAP_ROW_CLEAR].picture = clear_mark_pictures[clear_state];
}

void ScanEditMaps() {
    map_slots_scanned = 1;
    for (int32_t slot = 0; slot < EDIT_MAP_COUNT; ++slot) {
        // Each read replaces the last, so after the loop edit_map holds what slot 14's read left.
        ReadEditMap(slot);
        MapSlotSummary& summary = map_slot_summaries[slot];
        // A missing file leaves these fields as an earlier read set them, so the clear state and
        // name mean something only when the mark is valid.
        summary.clear_state = edit_map.clear_state;
        summary.mark = edit_map.mark;
        for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i)
            summary.map_name[i] = edit_map.map_name[i];
        if (edit_map.mark == EDIT_MAP_MARK_NO_FILE) {
            map_slot_status[slot] = SLOT_EMPTY;
        } else if (edit_map.mark == VALID_MARK) {
            map_slot_status[slot] = SLOT_VALID;
            // A valid read has its glyphs and clear state checked, so they index safely.
            for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) {
                map_row_records[slot][MAP_ROW_NAME + i].picture =
                    glyph_sprites[summary.map_name[i]];
            }
            SetMapRowClearMark(slot, summary.clear_state);
        } else {
            map_slot_status[slot] = SLOT_INVALID;
        }
    }
}

void UpdateEditMapMenu() {
    if (map_slots_scanned == 0) ScanEditMaps();
    MoveMenuCursor(0, map_menu_mode, map_menu_decided, 2, 1, 1, 1, 0);
    map_menu_records[MAP_MENU_MODE].picture = map_mode_pictures[map_menu_mode];
    // Placed before the row's own cursor call, so a row changed by that call shows on the next
    // update.
    map_menu_records[MAP_MENU_CURSOR].y = MAP_ROW_TOP + MAP_ROW_SPACING * map_menu_row;
    MoveMenuCursor(1, map_menu_row, map_menu_decided, 1, MAP_MENU_ROW_COUNT, 1, 0, 0);
    if (map_menu_decided == 1) Decide();
    // Comes after Decide so that the rows match a mode it has just reset.
    RefreshRows();
}

void DrawEditMapMenu() {
    for (const DrawRecord& record : map_menu_records) DrawRecordGraph(record);
    for (int32_t slot = 0; slot < EDIT_MAP_COUNT; ++slot) {
        const DrawRecord* row = map_row_records[slot];
        for (int32_t i = MAP_ROW_LABEL; i <= MAP_ROW_STATUS; ++i) DrawRecordGraph(row[i]);
        // Other slots have no current name: their glyph records may still hold pictures from an
        // earlier scan.
        if (map_slot_status[slot] == SLOT_VALID) {
            for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i)
                DrawRecordGraph(row[MAP_ROW_NAME + i]);
        }
        DrawRecordGraph(row[MAP_ROW_CLEAR]);
    }
}

// Resets the selection on each call, but loads pictures and lays out records only while
// assets_loaded is 0. Returns -1 at the first picture that fails to load, else 0.
int32_t LoadEditMapMenu() {
    map_menu_row = 0;
    map_menu_decided = 0;
    map_menu_mode = MAP_MENU_PLAY;
    map_slots_scanned = 0;
    if (assets_loaded == 0) {
        map_menu_records[MAP_MENU_HEADING] = {120, 8, 0};
        map_menu_records[MAP_MENU_CURSOR] = {64, MAP_ROW_TOP, 0};
        map_menu_records[MAP_MENU_MODE] = {128, 30, 0};
        map_menu_records[MAP_MENU_BACK] = {80, 224, 0};
        int32_t heading = LoadGraph("game_files/graph/edit/mes_edit_001.png");
        if (heading == -1) return -1;
        map_menu_records[MAP_MENU_HEADING].picture = heading;
        // Copies the handle, so the glyph sprites must be loaded before this menu.
        map_menu_records[MAP_MENU_CURSOR].picture = glyph_sprites[GLYPH_CURSOR];
        if (LoadDivGraph("game_files/graph/edit/mes_edit_002.png", 2, 1, 2, 64, 8,
                         map_mode_pictures) == -1) {
            return -1;
        }
        int32_t back = LoadGraph("game_files/graph/menu/mes_level_002.png");
        if (back == -1) return -1;
        map_menu_records[MAP_MENU_BACK].picture = back;
        for (int32_t slot = 0; slot < EDIT_MAP_COUNT; ++slot) {
            for (int32_t i = 0; i < MAP_ROW_RECORD_COUNT; ++i) {
                map_row_records[slot][i].x = ROW_RECORD_X[i];
                map_row_records[slot][i].y = MAP_ROW_TOP + MAP_ROW_SPACING * slot;
            }
        }
        if (LoadDivGraph("game_files/graph/edit/mes_edit_003.png", 2, 1, 2, 72, 8,
                         map_label_pictures) == -1) {
            return -1;
        }
        if (LoadDivGraph("game_files/graph/edit/mes_edit_004.png", 4, 1, 4, 96, 8,
                         map_status_pictures) == -1) {
            return -1;
        }
        if (LoadDivGraph("game_files/graph/menu/font_stone_002.png", 3, 3, 1, 8, 8,
                         clear_mark_pictures) == -1) {
            return -1;
        }
        // Must follow the clear mark pictures, whose handles the scan copies into the rows. It
        // also sets map_slots_scanned, so the first update needn't read the files again.
        ScanEditMaps();
    }
    map_menu_records[MAP_MENU_MODE].picture = map_mode_pictures[0];
    return 0;
}

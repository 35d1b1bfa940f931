// The user-map menu: a submenu of the title scene listing the fifteen slots, with a play
// and an edit mode. It plays a valid map, opens an empty or valid one in the editor, or
// goes back to the title menu.
#pragma once

#include <cstdint>

#include "editor/edit_map.h"
#include "shell/draw_record.h"

constexpr int32_t MAP_MENU_PLAY = 0;
constexpr int32_t MAP_MENU_EDIT = 1;
constexpr int32_t MAP_MENU_BACK_ROW = 15;
constexpr int32_t MAP_MENU_ROW_COUNT = 16; // fifteen slots and the back row

// map_menu_records
constexpr int32_t MAP_MENU_HEADING = 0;
constexpr int32_t MAP_MENU_CURSOR = 1;
constexpr int32_t MAP_MENU_MODE = 2;
constexpr int32_t MAP_MENU_BACK = 3;
constexpr int32_t MAP_MENU_RECORD_COUNT = 4;

// map_row_records[slot]
constexpr int32_t MAP_ROW_LABEL = 0;
constexpr int32_t MAP_ROW_ONES = 1;
constexpr int32_t MAP_ROW_TENS = 2;
constexpr int32_t MAP_ROW_STATUS = 3;
constexpr int32_t MAP_ROW_NAME = 4; // 4..11, the eight name glyphs
constexpr int32_t MAP_ROW_CLEAR = 12;
constexpr int32_t MAP_ROW_RECORD_COUNT = 13;

constexpr int32_t MAP_ROW_TOP = 44; // row s lies at y 44 + 12 s, the back row at 224
constexpr int32_t MAP_ROW_SPACING = 12;

// What a scan keeps of each file.
struct MapSlotSummary {
    int32_t clear_state;
    int32_t mark;
    int32_t map_name[EDIT_MAP_NAME_LENGTH];
};

extern int32_t map_slot_status[EDIT_MAP_COUNT]; // SLOT_EMPTY, SLOT_VALID or SLOT_INVALID
extern MapSlotSummary map_slot_summaries[EDIT_MAP_COUNT];
extern int32_t map_menu_mode;     // MAP_MENU_PLAY or MAP_MENU_EDIT (cursor slot 0)
extern int32_t map_menu_row;      // 0..14 a slot, 15 the back row (cursor slot 1)
extern int32_t map_menu_decided;  // the decision of cursor slot 0
extern int32_t map_slots_scanned; // 0: read the files again the next time the menu runs

extern DrawRecord map_menu_records[MAP_MENU_RECORD_COUNT];
extern DrawRecord map_row_records[EDIT_MAP_COUNT][MAP_ROW_RECORD_COUNT];

extern int32_t map_mode_pictures[2];   // play mode, edit mode
extern int32_t map_label_pictures[2];  // available, unavailable
extern int32_t map_status_pictures[4]; // valid, empty (edit), empty (play), invalid
extern int32_t clear_mark_pictures[3]; // by clear state

// Reads all fifteen files and rebuilds the statuses, names and clear marks.
void ScanEditMaps();
// The clear mark a row shows; a clear in play sets it so the wipe back shows the new mark.
void SetMapRowClearMark(int32_t slot, int32_t clear_state);

int32_t LoadEditMapMenu();
void UpdateEditMapMenu();
void DrawEditMapMenu();

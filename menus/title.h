// Title menu: the hub of the title scene. Its submenus (level select, user maps,
// configuration) run inside the same scene, in place of the menu, until they close.
#pragma once

#include <cstdint>

#include "shell/draw_record.h"

constexpr int32_t TITLE_ITEM_LEVEL_SELECT = 0;
constexpr int32_t TITLE_ITEM_EDIT_MAPS = 1;
constexpr int32_t TITLE_ITEM_CONFIG = 2;
constexpr int32_t TITLE_ITEM_EXIT = 3;
constexpr int32_t TITLE_ITEM_COUNT = 4;

constexpr int32_t TITLE_CURSOR_X = 128;
constexpr int32_t TITLE_CURSOR_BASE_Y = 152;
constexpr int32_t TITLE_ITEM_SPACING = 16;

// 0 while the title menu itself runs, 1 while the submenu of title_item runs. A submenu
// closes itself by writing 0; it stays 1 through play, the editor and the ending, so a
// return to the title scene lands back in the submenu that left it.
extern int32_t title_submenu;
extern int32_t title_item;    // 0 to 3, moved through cursor slot 0
extern int32_t title_decided; // the title's decide flag, written by MoveMenuCursor

// The title menu's pictures, in drawing order. Only the cursor mark's y changes after
// the first load: it follows title_item one frame late.
enum TitleRecord : int32_t {
    TITLE_BACKGROUND,
    TITLE_OVERLAY,
    TITLE_CURSOR,
    TITLE_LABELS, // the locked or the usable labels, by edit_maps_unlocked
    TITLE_BOTTOM_LEFT,
    TITLE_VERSION_SIGN,
    TITLE_VERSION_TENS,
    TITLE_VERSION_UNITS,
    TITLE_BOTTOM_RIGHT,
    TITLE_SUBMENU_BACKGROUND, // under every submenu
    TITLE_RECORD_COUNT,
};
extern DrawRecord title_records[TITLE_RECORD_COUNT];
extern int32_t title_labels_locked;   // item labels while the user maps are locked
extern int32_t title_labels_unlocked; // item labels once they are usable

int32_t LoadTitle(); // 0, or -1 when a picture fails to load
void UpdateTitle();  // one frame of the title menu or of the open submenu
void DrawTitle();

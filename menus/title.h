// Title menu: the hub of the title scene. Its submenus (level select, user maps,
// configuration) run inside the same scene, in place of the menu, until they close.
#pragma once

#include <cstdint>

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
extern int32_t title_item;     // 0 to 3, moved through cursor slot 0
extern int32_t title_decided;  // the title's decide flag, written by MoveMenuCursor
extern int32_t title_cursor_y; // the cursor mark's y; follows title_item one frame late

int32_t LoadTitle(); // 0, or -1 when a picture fails to load
void UpdateTitle();  // one frame of the title menu or of the open submenu
void DrawTitle();

#include "menus/title.h"

#include "editor/edit_map_menu.h"
#include "kit/kit.h"
#include "menus/config_menu.h"
#include "menus/level_select.h"
#include "menus/progress.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/scene.h"

int32_t title_submenu = 0;
int32_t title_item = 0;
int32_t title_decided = 0;
int32_t title_cursor_y = TITLE_CURSOR_BASE_Y;

namespace {

// Loaded in this order; the first failure stops the loading.
enum TitlePicture : int32_t {
    LABELS_LOCKED,   // item labels while the user maps are locked
    LABELS_UNLOCKED, // item labels once they are usable
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
    OVERLAY,
    BACKGROUND,
    SUBMENU_BACKGROUND,
    TITLE_PICTURE_COUNT,
};
constexpr const char* TITLE_PICTURE_PATHS[TITLE_PICTURE_COUNT] = {
    "game_files/graph/menu/mes_title_001.png", "game_files/graph/menu/mes_title_002.png",
    "game_files/graph/menu/mes_title_003.png", "game_files/graph/menu/mes_title_004.png",
    "game_files/graph/menu/bg_title_001.png",  "game_files/graph/menu/bg_title_002.png",
    "game_files/graph/menu/bg_title_003.png",
};

int32_t title_pictures[TITLE_PICTURE_COUNT] = {-1, -1, -1, -1, -1, -1, -1};
int32_t cursor_picture = -1;
// The bottom line's version mark: a sign and the digits 0 and 2.
int32_t version_sign_picture = -1;
int32_t version_digit_pictures[2] = {-1, -1};

constexpr int32_t VERSION_SIGN_GLYPH = 56;

} // namespace

int32_t LoadTitle() {
    title_item = TITLE_ITEM_LEVEL_SELECT;
    title_submenu = 0;
    title_decided = 0;
    if (assets_loaded == 0) {
        cursor_picture = glyph_sprites[GLYPH_CURSOR];
        version_sign_picture = glyph_sprites[VERSION_SIGN_GLYPH];
        version_digit_pictures[0] = digit_sprites[0];
        version_digit_pictures[1] = digit_sprites[2];
        for (int32_t i = 0; i < TITLE_PICTURE_COUNT; i++) {
            title_pictures[i] = LoadGraph(TITLE_PICTURE_PATHS[i]);
            if (title_pictures[i] == -1) return -1;
        }
    }
    title_cursor_y = TITLE_CURSOR_BASE_Y;
    return 0;
}

void UpdateTitle() {
    if (title_submenu == 0) {
        // The mark is placed before the move, so it reaches a new item one frame late.
        title_cursor_y = TITLE_CURSOR_BASE_Y + TITLE_ITEM_SPACING * title_item;
        MoveMenuCursor(0, title_item, title_decided, 1, TITLE_ITEM_COUNT, 1, 0, 1);
        if (title_decided != 1) return;
        // The submenu runs in this same frame; its own cursor finds the decide latch set,
        // so the press that opened it does not act inside it.
        title_submenu = 1;
    }
    switch (title_item) {
    case TITLE_ITEM_LEVEL_SELECT: UpdateLevelSelect(); break;
    case TITLE_ITEM_EDIT_MAPS:
        if (progress.edit_maps_unlocked == 0) {
            title_submenu = 0; // locked: only the decide sound, the cursor stays
            return;
        }
        UpdateEditMapMenu();
        break;
    case TITLE_ITEM_CONFIG: UpdateConfigMenu(); break;
    case TITLE_ITEM_EXIT: scene = SCENE_EXIT; return;
    default: // no such item: back to the menu rather than run nothing forever
        title_submenu = 0;
        break;
    }
    if (title_submenu == 0) {
        title_cursor_y = TITLE_CURSOR_BASE_Y;
        title_item = TITLE_ITEM_LEVEL_SELECT;
    }
}

void DrawTitle() {
    if (title_submenu == 0) {
        DrawGraph(0, 0, title_pictures[BACKGROUND], TRUE);
        DrawGraph(32, 24, title_pictures[OVERLAY], TRUE);
        DrawGraph(TITLE_CURSOR_X, title_cursor_y, cursor_picture, TRUE);
        int32_t labels = progress.edit_maps_unlocked == 0 ? title_pictures[LABELS_LOCKED]
                                                          : title_pictures[LABELS_UNLOCKED];
        DrawGraph(144, TITLE_CURSOR_BASE_Y, labels, TRUE);
        DrawGraph(26, 230, title_pictures[BOTTOM_LEFT], TRUE);
        DrawGraph(58, 230, version_sign_picture, TRUE);
        DrawGraph(66, 230, version_digit_pictures[0], TRUE);
        DrawGraph(74, 230, version_digit_pictures[1], TRUE);
        DrawGraph(175, 230, title_pictures[BOTTOM_RIGHT], TRUE);
        return;
    }
    DrawGraph(0, 0, title_pictures[SUBMENU_BACKGROUND], TRUE);
    switch (title_item) {
    case TITLE_ITEM_LEVEL_SELECT: DrawLevelSelect(); break;
    case TITLE_ITEM_EDIT_MAPS: DrawEditMapMenu(); break;
    case TITLE_ITEM_CONFIG: DrawConfigMenu(); break;
    default: break;
    }
}

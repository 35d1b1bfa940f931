/*
 * Runs the title menu and hands each frame to the entry picked from it. title_item says which
 * entry is meant and title_submenu whether the menu or that entry runs; updating and drawing
 * branch on the same pair. LoadTitle resets this state at each call but loads pictures only while
 * assets_loaded is 0. A submenu gives control back by writing 0 to title_submenu, which
 * UpdateTitle notices right after the submenu's call, in the same frame.
 */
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
DrawRecord title_records[TITLE_RECORD_COUNT];
int32_t title_labels_locked = -1;
int32_t title_labels_unlocked = -1;

namespace {

constexpr int32_t VERSION_SIGN_GLYPH = 56;

// Rows follow the order of TitleRecord, so a new enumerator needs its row at the same place here.
// The -1 stands for a picture that is filled in later.
constexpr DrawRecord TITLE_LAYOUT[TITLE_RECORD_COUNT] = {
    {0, 0, -1},     {32, 24, -1},  {TITLE_CURSOR_X, TITLE_CURSOR_BASE_Y, -1},
    {144, 152, -1}, {26, 230, -1}, {58, 230, -1},
    {66, 230, -1},  {74, 230, -1}, {175, 230, -1},
    {0, 0, -1},
};

// Loaded in this order; the first failure stops the loading.
struct TitlePictureFile {
    const char* path;
    int32_t* picture;
};
const TitlePictureFile TITLE_FILES[] = {
    {"game_files/graph/menu/mes_title_001.png", &title_labels_locked},
    {"game_files/graph/menu/mes_title_002.png", &title_labels_unlocked},
    {"game_files/graph/menu/mes_title_003.png", &title_records[TITLE_BOTTOM_LEFT].picture},
    {"game_files/graph/menu/mes_title_004.png", &title_records[TITLE_BOTTOM_RIGHT].picture},
    {"game_files/graph/menu/bg_title_001.png", &title_records[TITLE_OVERLAY].picture},
    {"game_files/graph/menu/bg_title_002.png", &title_records[TITLE_BACKGROUND].picture},
    {"game_files/graph/menu/bg_title_003.png", &title_records[TITLE_SUBMENU_BACKGROUND].picture},
};

} // namespace

int32_t LoadTitle() {
    title_item = TITLE_ITEM_LEVEL_SELECT;
    title_submenu = 0;
    title_decided = 0;
    // The glyph and digit handles are copied below, so both arrays must be filled before the first
    // load.
    if (assets_loaded == 0) {
        for (int32_t i = 0; i < TITLE_RECORD_COUNT; i++) title_records[i] = TITLE_LAYOUT[i];
        title_records[TITLE_CURSOR].picture = glyph_sprites[GLYPH_CURSOR];
        title_records[TITLE_VERSION_SIGN].picture = glyph_sprites[VERSION_SIGN_GLYPH];
        title_records[TITLE_VERSION_TENS].picture = digit_sprites[0];
        title_records[TITLE_VERSION_UNITS].picture = digit_sprites[2];
        for (const TitlePictureFile& file : TITLE_FILES) {
            *file.picture = LoadGraph(file.path);
            if (*file.picture == -1) return -1;
        }
    }
    // Later calls skip the layout copy, so the mark would still stand where the last visit left it
    // while title_item is back at 0.
    title_records[TITLE_CURSOR].y = TITLE_CURSOR_BASE_Y;
    return 0;
}

// Without a decision a menu frame ends early; otherwise the switch runs the chosen entry, now and
// in each later frame until title_submenu is 0 again. For item 2 the mark goes to 152 + 16 * 2 =
// 184.
void UpdateTitle() {
    if (title_submenu == 0) {
        // The mark is placed before the move, so it reaches a new item one frame late.
        title_records[TITLE_CURSOR].y = TITLE_CURSOR_BASE_Y + TITLE_ITEM_SPACING * title_item;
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
    // Covers a submenu that closed itself during the call above. The mark is placed at once
    // because its usual placement waits for the next menu frame, and until then it would be drawn
    // at the old height.
    if (title_submenu == 0) {
        title_records[TITLE_CURSOR].y = TITLE_CURSOR_BASE_Y;
        title_item = TITLE_ITEM_LEVEL_SELECT;
    }
}

void DrawTitle() {
    if (title_submenu == 0) {
        // Chosen at each draw, so an unlock earned in play shows without loading the title again.
        title_records[TITLE_LABELS].picture =
            progress.edit_maps_unlocked == 0 ? title_labels_locked : title_labels_unlocked;
        // The loop leans on the enum order: the submenu background comes after TITLE_BOTTOM_RIGHT
        // and so stays out of the menu's own picture.
        for (int32_t i = TITLE_BACKGROUND; i <= TITLE_BOTTOM_RIGHT; i++)
            DrawRecordGraph(title_records[i]);
        return;
    }
    DrawRecordGraph(title_records[TITLE_SUBMENU_BACKGROUND]);
    switch (title_item) {
    case TITLE_ITEM_LEVEL_SELECT: DrawLevelSelect(); break;
    case TITLE_ITEM_EDIT_MAPS: DrawEditMapMenu(); break;
    case TITLE_ITEM_CONFIG: DrawConfigMenu(); break;
    default: break;
    }
}

// Shared set-up of the editor tests: a temp game folder, the editor's screens reset as at a
// later load phase (no files loaded), distinct fake picture handles so the tests can tell
// which picture a record shows, and frame helpers that drive the real cursors.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/edit_map.h"
#include "editor/edit_map_menu.h"
#include "editor/editor.h"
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
#include "tests/support/game_dir.h"

// Fake handles: each sheet gets its own range.
constexpr int32_t FAKE_DIGIT = 100;
constexpr int32_t FAKE_DIGIT_ALT = 200;
constexpr int32_t FAKE_GLYPH = 1000;
constexpr int32_t FAKE_GLYPH_HI = 2000;
constexpr int32_t FAKE_KIND = 3000;
constexpr int32_t FAKE_LABEL = 400;
constexpr int32_t FAKE_STATUS = 500;
constexpr int32_t FAKE_CLEAR = 600;
constexpr int32_t FAKE_MENU_BAR = 700;
constexpr int32_t FAKE_CURSOR_FRAME = 800;

struct Held {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t decide = 0;
    int32_t punch = 0;
    int32_t pause = 0;
    int32_t back = 0;
};

inline void SetInput(const Held& held) {
    std::memset(&input, 0, sizeof input);
    input.dx = held.dx;
    input.dy = held.dy;
    input.diagonal = held.dx != 0 && held.dy != 0;
    input.buttons[BUTTON_DECIDE] = held.decide;
    input.buttons[BUTTON_PUNCH] = held.punch;
    input.buttons[BUTTON_PAUSE] = held.pause;
    input.buttons[BUTTON_EDIT_BACK] = held.back;
}

inline void ClearSoundRequests() {
    std::memset(se_requests, 0, sizeof se_requests);
}

// A map the editor could have saved: walls round, the start at (1, 13), a stone at (3, 13),
// the name A..H, tile 2, music 3.
inline EditMapRecord MakeValidMap() {
    EditMapRecord map{};
    map.mark = VALID_MARK;
    map.clear_state = 0;
    map.bgm_choice = 3;
    map.bg_tile = 2;
    for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) map.map_name[i] = i;
    map.map_version = 1;
    for (int32_t row = 0; row < BOARD_ROWS; ++row) {
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column) {
            bool border = IsBorderCell(column, row);
            map.map_cells[row * BOARD_COLUMNS + column] = border ? CELL_WALL : CELL_EMPTY;
        }
    }
    map.map_cells[13 * BOARD_COLUMNS + 1] = CELL_PLAYER;
    map.map_cells[13 * BOARD_COLUMNS + 3] = CELL_STONE;
    return map;
}

inline std::string Bytes(const EditMapRecord& map, size_t size = sizeof(EditMapRecord)) {
    return std::string(reinterpret_cast<const char*>(&map), size);
}

inline std::string MapFile(int32_t slot) {
    char path[32];
    GetEditMapPath(slot, path, sizeof path);
    return path;
}

inline EditMapRecord ReadMapFile(const TempGameDir& dir, int32_t slot) {
    EditMapRecord map{};
    std::string bytes = dir.read(MapFile(slot));
    std::memcpy(&map, bytes.data(), bytes.size() < sizeof map ? bytes.size() : sizeof map);
    return map;
}

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int32_t i = 0; i < DIGIT_FRAME_COUNT; ++i) {
            digit_sprites[i] = FAKE_DIGIT + i;
            digit_sprites_alt[i] = FAKE_DIGIT_ALT + i;
        }
        for (int32_t i = 0; i < GLYPH_COUNT; ++i) {
            glyph_sprites[i] = FAKE_GLYPH + i;
            glyph_sprites_hi[i] = FAKE_GLYPH_HI + i;
        }
        for (int32_t i = 0; i < EDIT_KIND_PICTURE_COUNT; ++i) edit_kind_pictures[i] = FAKE_KIND + i;
        for (int32_t i = 0; i < 2; ++i) map_label_pictures[i] = FAKE_LABEL + i;
        for (int32_t i = 0; i < 4; ++i) map_status_pictures[i] = FAKE_STATUS + i;
        for (int32_t i = 0; i < 3; ++i) clear_mark_pictures[i] = FAKE_CLEAR + i;
        for (int32_t i = 0; i < 2; ++i) menu_bar_pictures[i] = FAKE_MENU_BAR + i;
        for (int32_t i = 0; i < EDIT_CURSOR_FRAME_COUNT; ++i)
            edit_cursor_frames[i] = FAKE_CURSOR_FRAME + i;
        assets_loaded = 1;
        scene = SCENE_TITLE;
        LoadFonts();
        LoadEditMapMenu();
        LoadEditor();
        LoadNameEntry();
        SetInput({});
        ClearSoundRequests();
    }

    // One editor frame with these buttons held.
    void EditorFrame(const Held& held = {}) {
        SetInput(held);
        UpdateEditor();
    }
    // A fresh press of decide: a frame with it up, then a frame with it held.
    void EditorDecide() {
        EditorFrame({});
        ClearSoundRequests();
        EditorFrame({.decide = 1});
    }
    void MenuDecide() {
        SetInput({});
        UpdateEditMapMenu();
        ClearSoundRequests();
        SetInput({.decide = 1});
        UpdateEditMapMenu();
    }
    // Opens a new map in slot `slot` and chooses the edit item.
    void OpenNewMapAndPaint(int32_t slot = 0) {
        map_menu_row = slot;
        OpenEditMapInEditor(SLOT_EMPTY);
        editor_menu_item = EDITOR_MENU_EDIT;
        EditorDecide();
        EditorFrame({});
    }
    // Paints paint_kind into the interior cell (column, row) through the board cursor.
    void PaintAt(int32_t kind, int32_t column, int32_t row) {
        paint_kind = kind;
        board_cursor = (row - 1) * BOARD_CURSOR_COLUMNS + (column - 1);
        EditorDecide();
    }
    int32_t KindAt(int32_t column, int32_t row) const {
        return editor_grid[column * BOARD_ROWS + row].kind;
    }

    TempGameDir dir;
};

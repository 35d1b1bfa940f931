/*
 * Plays through the editor's own menu frame by frame: opening a slot, painting, saving, choosing
 * music and leaving. Opening fills the grid, counts and cursors from a map file or a new map;
 * painting then marks the map as changed, and that flag decides whether a save writes and whether
 * leaving asks first. Tests set the menu item or board cursor directly, but every decision goes
 * through a real press, with an idle frame before it.
 */
#include "tests/editor/editor_fixture.h"

#include <filesystem>

namespace {

// Skips moving the menu cursor; the item takes effect at the next EditorDecide.
void ChooseMenuItem(int32_t item) {
    editor_menu_item = item;
}

// A save with no changes writes nothing and stays in the menu without complaint. With changes it
// needs both a start and a stone, or else it opens the notice and the changes stay unsaved.
TEST_F(EditorTest, SaveRules) {
    struct Case {
        const char* name;
        bool changed;
        bool start;
        bool stone;
        bool written;
        int32_t mode;
    };
    const Case cases[] = {
        {"unchanged", false, false, false, false, EDITOR_MENU},
        {"unchanged with start and stone", false, true, true, false, EDITOR_MENU},
        {"changed without a start", true, false, true, false, EDITOR_NOTICE},
        {"changed without a stone", true, true, false, false, EDITOR_NOTICE},
        {"changed with both", true, true, true, true, EDITOR_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use slot 8, so a file left by an earlier one would hide whether this one
        // wrote.
        std::filesystem::remove(MapFile(8));
        OpenNewMapAndPaint(8);
        if (c.start) PaintAt(CELL_PLAYER, 4, 13);
        if (c.stone) PaintAt(CELL_COVERED_STONE, 6, 13);
        if (c.changed && !c.start && !c.stone) PaintAt(CELL_WALL, 6, 6);
        // Painting the start and stone has already marked the map as changed, so the flag is
        // cleared by hand to get an unchanged map that has both.
        if (!c.changed) map_changed = 0;
        // Set away from 0 so that the 0 in the saved file shows the save reset it.
        edit_map.clear_state = 2;
        EditorFrame({.back = 1}); // back to the menu
        ChooseMenuItem(EDITOR_MENU_SAVE);
        EditorDecide();
        EXPECT_EQ(se_requests[SE_DECIDE], 1);
        EXPECT_EQ(editor_mode, c.mode);
        EXPECT_EQ(dir.exists(MapFile(8)), c.written);
        EXPECT_EQ(map_changed, c.changed && !c.written ? 1 : 0);
        if (c.written) {
            std::string bytes = dir.read(MapFile(8));
            ASSERT_EQ(bytes.size(), 304u);
            EditMapRecord saved = ReadMapFile(dir, 8);
            EXPECT_EQ(saved.clear_state, 0);
            EXPECT_EQ(saved.map_cells[13 * 17 + 4], CELL_PLAYER);
            EXPECT_EQ(saved.map_cells[13 * 17 + 6], CELL_COVERED_STONE);
            // A new map's name is all blanks, which a save turns into the default name.
            EXPECT_EQ(0, std::memcmp(saved.map_name, DEFAULT_MAP_NAME, sizeof DEFAULT_MAP_NAME));
            EXPECT_EQ(editor_records[EDITOR_RECORD_MENU_BAR].picture, FAKE_MENU_BAR);
        }
    }
}

// Only a write that succeeds may clear the changed flag. If a failed one did, leaving would drop
// the player's work without asking.
TEST_F(EditorTest, FailedSaveKeepsTheChangesUnsaved) {
    OpenNewMapAndPaint(3);
    PaintAt(CELL_PLAYER, 2, 13);
    PaintAt(CELL_STONE, 3, 13);
    EditorFrame({.back = 1});
    std::filesystem::remove_all("edit_files");
    ChooseMenuItem(EDITOR_MENU_SAVE);
    EditorDecide();
    EXPECT_EQ(map_changed, 1);
    EXPECT_EQ(editor_records[EDITOR_RECORD_MENU_BAR].picture, FAKE_MENU_BAR + 1);
    ChooseMenuItem(EDITOR_MENU_LEAVE);
    EditorDecide();
    EXPECT_EQ(editor_mode, EDITOR_LEAVE_ASK); // leaving still asks
}

TEST_F(EditorTest, OpeningAValidMapShowsIt) {
    EditMapRecord map = MakeValidMap();
    map.map_cells[5 * 17 + 5] = 40; // loads as an elevator
    dir.write(MapFile(9), Bytes(map));
    // The editor takes the slot from the menu's row; only the slot's status is passed in.
    map_menu_row = 9;
    OpenEditMapInEditor(SLOT_VALID);
    EXPECT_EQ(edit_slot, 9);
    EXPECT_EQ(KindAt(1, 13), CELL_PLAYER);
    EXPECT_EQ(KindAt(3, 13), CELL_STONE);
    EXPECT_EQ(KindAt(5, 5), CELL_ELEVATOR);
    // The grid runs down the columns, so cell (5, 5) is index 5 * 15 + 5 = 80 here but 5 * 17 + 5
    // = 90 in the file.
    EXPECT_EQ(editor_grid[5 * 15 + 5].graphic, FAKE_KIND + CELL_ELEVATOR);
    EXPECT_EQ(start_placed, 1);
    EXPECT_EQ(start_column, 1);
    EXPECT_EQ(start_row, 13);
    EXPECT_EQ(stone_count, 1);
    EXPECT_EQ(editor_records[EDITOR_RECORD_STONE_TENS].picture, FAKE_DIGIT + 0);
    EXPECT_EQ(editor_records[EDITOR_RECORD_STONE_ONES].picture, FAKE_DIGIT + 1);
    EXPECT_EQ(music_cursor, 3);
    // Music is shown counting from 1, so choice 3 reads 4.
    EXPECT_EQ(editor_records[EDITOR_RECORD_MUSIC_DIGIT].picture, FAKE_DIGIT + 4);
    EXPECT_EQ(editor_records[EDITOR_RECORD_TILE_MARK].x, 80 + 16 * 2);
    EXPECT_EQ(entered_length, 8);
    // The stored name already has all eight glyphs, so name entry starts on the end key.
    EXPECT_EQ(name_key, KEY_END);
    EXPECT_EQ(map_changed, 0);
}

// Each of the three border cells would spoil the result if counted as loaded: the start could be
// taken from (4, 0) and the stones would come to 2. With the walls put back first, only the
// interior start and stone are left.
TEST_F(EditorTest, OpeningForcesTheBorderBeforeCounting) {
    EditMapRecord map = MakeValidMap();
    map.map_cells[0 * 17 + 4] = CELL_PLAYER; // a second start in the top border
    map.map_cells[7 * 17 + 16] = CELL_STONE; // a stone in the right border
    map.map_cells[14 * 17 + 8] = CELL_EMPTY; // a hole in the bottom border
    dir.write(MapFile(2), Bytes(map));
    map_menu_row = 2;
    OpenEditMapInEditor(SLOT_VALID);
    EXPECT_EQ(start_column, 1);
    EXPECT_EQ(start_row, 13);
    EXPECT_EQ(stone_count, 1);
    for (int32_t column = 0; column < BOARD_COLUMNS; ++column) {
        for (int32_t row = 0; row < BOARD_ROWS; ++row) {
            if (!IsBorderCell(column, row)) continue;
            EXPECT_EQ(KindAt(column, row), CELL_WALL);
            // Border walls have a picture of their own, not that of a wall painted inside.
            EXPECT_EQ(editor_grid[column * 15 + row].graphic, FAKE_KIND + EDIT_BORDER_WALL_FRAME);
        }
    }
}

TEST_F(EditorTest, OpeningASlotThatStoppedBeingValidGivesANewMap) {
    EditMapRecord map = MakeValidMap();
    map.mark = 12;
    dir.write(MapFile(4), Bytes(map));
    map_menu_row = 4;
    // The menu's scan said valid, but the file is read again on opening and now fails. The editor
    // must then start a blank map and keep none of the file's tile 2, music 3 or name.
    OpenEditMapInEditor(SLOT_VALID);
    EXPECT_EQ(edit_map.mark, VALID_MARK);
    EXPECT_EQ(edit_map.bg_tile, 0);
    EXPECT_EQ(edit_map.bgm_choice, 0);
    EXPECT_EQ(edit_map.map_name[0], GLYPH_BLANK);
    EXPECT_EQ(KindAt(1, 13), CELL_EMPTY);
    EXPECT_EQ(start_placed, 0);
}

TEST_F(EditorTest, LeavingAsksOnlyWithChanges) {
    OpenNewMapAndPaint(0);
    EditorFrame({.back = 1});
    // SetUp leaves the scene at the title, so it is changed here to let the later check show that
    // leaving brought it back.
    scene = SCENE_EDITOR;
    ChooseMenuItem(EDITOR_MENU_LEAVE);
    EditorDecide();
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(editor_menu_item, 0);
    EXPECT_EQ(map_slots_scanned, 1);

    OpenNewMapAndPaint(0);
    PaintAt(CELL_WALL, 5, 5);
    EditorFrame({.back = 1});
    scene = SCENE_EDITOR;
    ChooseMenuItem(EDITOR_MENU_LEAVE);
    EditorDecide();
    EXPECT_EQ(editor_mode, EDITOR_LEAVE_ASK);
    EXPECT_EQ(editor_records[EDITOR_RECORD_MENU_CURSOR].picture, FAKE_GLYPH_HI + GLYPH_CURSOR);
    // The question opens on item 0, which stays and keeps both the painted cell and the changed
    // flag.
    EditorDecide(); // stay
    EXPECT_EQ(editor_mode, EDITOR_MENU);
    EXPECT_EQ(scene, SCENE_EDITOR);
    EXPECT_EQ(map_changed, 1);
    EXPECT_EQ(KindAt(5, 5), CELL_WALL);

    // The menu item is still the leave one, so another press asks again. Item 1 then leaves and
    // drops the changes without writing a file.
    EditorDecide(); // leave again: asks
    leave_item = 1;
    map_slots_scanned = 0;
    EditorDecide();
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(editor_mode, EDITOR_MENU);
    EXPECT_FALSE(dir.exists(MapFile(0)));
    EXPECT_EQ(map_slots_scanned, 0); // the menu reads the files itself
}

TEST_F(EditorTest, MusicChoice) {
    OpenNewMapAndPaint(0);
    EditorFrame({.back = 1});
    ChooseMenuItem(EDITOR_MENU_MUSIC);
    EditorDecide();
    ASSERT_EQ(editor_mode, EDITOR_MUSIC);
    EditorFrame({});
    EXPECT_EQ(editor_records[EDITOR_RECORD_MUSIC_LEFT].picture, FAKE_GLYPH_HI + 59);
    // Deciding on the choice already stored closes the window but doesn't count as a change.
    EditorDecide(); // the stored choice
    EXPECT_EQ(editor_mode, EDITOR_MENU);
    EXPECT_EQ(map_changed, 0);

    EditorDecide();
    ASSERT_EQ(editor_mode, EDITOR_MUSIC);
    // Six rights from choice 0 are one more than the range allows. The idle frame before each
    // makes it a separate press.
    for (int32_t i = 0; i < 6; ++i) { // clamped at choice 5
        EditorFrame({});
        EditorFrame({.dx = 1});
    }
    EXPECT_EQ(music_cursor, 5);
    EXPECT_EQ(editor_records[EDITOR_RECORD_MUSIC_WINDOW_DIGIT].picture, FAKE_DIGIT + 6);
    EXPECT_EQ(editor_records[EDITOR_RECORD_MUSIC_RIGHT].picture, FAKE_GLYPH_HI + 58);
    // Moving the cursor updates only the window's digit. The menu's digit, the map's choice and
    // the changed flag wait for the decision.
    EXPECT_EQ(editor_records[EDITOR_RECORD_MUSIC_DIGIT].picture, FAKE_DIGIT + 1); // not decided yet
    EditorDecide();
    EXPECT_EQ(edit_map.bgm_choice, 5);
    EXPECT_EQ(editor_records[EDITOR_RECORD_MUSIC_DIGIT].picture, FAKE_DIGIT + 6);
    EXPECT_EQ(map_changed, 1);
}

TEST_F(EditorTest, NoticeReturnsToTheMenu) {
    OpenNewMapAndPaint(0);
    PaintAt(CELL_WALL, 5, 5);
    EditorFrame({.back = 1});
    ChooseMenuItem(EDITOR_MENU_SAVE);
    EditorDecide();
    ASSERT_EQ(editor_mode, EDITOR_NOTICE);
    // The notice has a single item, so a direction leaves it at 0 and the next press returns to
    // the menu with the changes still unsaved.
    EditorFrame({.dx = 1});
    EXPECT_EQ(notice_item, 0);
    EditorDecide();
    EXPECT_EQ(editor_mode, EDITOR_MENU);
    EXPECT_EQ(map_changed, 1);
}

} // namespace

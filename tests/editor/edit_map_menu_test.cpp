/*
 * Drives the map slot menu through its update function and checks what it shows and where a
 * decision leads. Map files written to the temp folder are scanned into slot statuses; the
 * statuses and the play or edit mode then choose the row pictures and decide whether a slot may be
 * opened. A scan flag tells the menu whether those statuses are current, so tests either set it
 * and supply statuses by hand or clear it to have the files read.
 */
#include "tests/editor/editor_fixture.h"

#include "menus/title.h"

namespace {

TEST_F(EditorTest, ScanMarksEachSlotFromItsFile) {
    dir.write(MapFile(0), Bytes(MakeValidMap()));
    EditMapRecord hostile = MakeValidMap();
    // One field out of range is enough to make the slot invalid, though the file is whole and its
    // mark is right.
    hostile.bg_tile = 200;
    dir.write(MapFile(1), Bytes(hostile));
    EditMapRecord cleared = MakeValidMap();
    cleared.clear_state = 2;
    dir.write(MapFile(14), Bytes(cleared));
    ScanEditMaps();
    EXPECT_EQ(map_slot_status[0], SLOT_VALID);
    EXPECT_EQ(map_slot_status[1], SLOT_INVALID);
    EXPECT_EQ(map_slot_status[2], SLOT_EMPTY);
    EXPECT_EQ(map_slot_status[14], SLOT_VALID);
    EXPECT_EQ(map_slots_scanned, 1);
    // The valid map's name is glyphs 0 to 7, so each name record must show the glyph of its own
    // position.
    for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) {
        EXPECT_EQ(map_row_records[0][MAP_ROW_NAME + i].picture, FAKE_GLYPH + i);
    }
    EXPECT_EQ(map_row_records[14][MAP_ROW_CLEAR].picture, FAKE_CLEAR + 2);
}

// A slot that the mode would refuse gets label 1 and the alternate digits. An empty slot is
// refused for play but open for editing, so its status picture differs too: frame 2 against frame
// 1.
TEST_F(EditorTest, MenuRowsShowWhatADecisionWouldDo) {
    struct Case {
        int32_t mode;
        int32_t status;
        int32_t label;
        int32_t digits;
        int32_t status_frame;
    };
    const Case cases[] = {
        {MAP_MENU_PLAY, SLOT_EMPTY, 1, FAKE_DIGIT_ALT, 2},
        {MAP_MENU_PLAY, SLOT_VALID, 0, FAKE_DIGIT, 0},
        {MAP_MENU_PLAY, SLOT_INVALID, 1, FAKE_DIGIT_ALT, 3},
        {MAP_MENU_EDIT, SLOT_EMPTY, 0, FAKE_DIGIT, 1},
        {MAP_MENU_EDIT, SLOT_VALID, 0, FAKE_DIGIT, 0},
        {MAP_MENU_EDIT, SLOT_INVALID, 1, FAKE_DIGIT_ALT, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " status " << c.status);
        map_slots_scanned = 1;
        map_menu_mode = c.mode;
        map_slot_status[11] = c.status;
        // A leftover clear mark is planted before each case, to show that rows without a valid map
        // go back to mark 0.
        map_row_records[11][MAP_ROW_CLEAR].picture = FAKE_CLEAR + 2;
        SetInput({});
        UpdateEditMapMenu();
        const DrawRecord* row = map_row_records[11];
        EXPECT_EQ(row[MAP_ROW_LABEL].picture, FAKE_LABEL + c.label);
        EXPECT_EQ(row[MAP_ROW_ONES].picture, c.digits + 2); // slot 11 reads 12
        EXPECT_EQ(row[MAP_ROW_TENS].picture, c.digits + 1);
        EXPECT_EQ(row[MAP_ROW_STATUS].picture, FAKE_STATUS + c.status_frame);
        int32_t clear = c.status == SLOT_VALID ? FAKE_CLEAR + 2 : FAKE_CLEAR;
        EXPECT_EQ(row[MAP_ROW_CLEAR].picture, clear);
    }
}

TEST_F(EditorTest, MenuRowsWrapAndModesStop) {
    map_slots_scanned = 1;
    // Up from row 0 wraps to the back row, while left and right stop at the first and last mode.
    SetInput({.dy = -1});
    UpdateEditMapMenu();
    EXPECT_EQ(map_menu_row, MAP_MENU_BACK_ROW);
    SetInput({});
    UpdateEditMapMenu();
    EXPECT_EQ(map_menu_records[MAP_MENU_CURSOR].y, 224);
    SetInput({.dx = -1});
    UpdateEditMapMenu();
    EXPECT_EQ(map_menu_mode, MAP_MENU_PLAY);
    SetInput({.dx = 1});
    UpdateEditMapMenu();
    // The idle frame releases the direction, so the second right is a new press and the mode stays
    // at edit because it is the last one.
    SetInput({});
    UpdateEditMapMenu();
    SetInput({.dx = 1});
    UpdateEditMapMenu();
    EXPECT_EQ(map_menu_mode, MAP_MENU_EDIT);
}

// Slot 0 holds a valid map, slot 1 one with a glyph out of range, and slot 2 has no file, so the
// row number picks the status.
TEST_F(EditorTest, MenuDecisions) {
    dir.write(MapFile(0), Bytes(MakeValidMap()));
    EditMapRecord hostile = MakeValidMap();
    hostile.map_name[2] = 99;
    dir.write(MapFile(1), Bytes(hostile));
    struct Case {
        const char* name;
        int32_t mode;
        int32_t row;
        int32_t scene_after;
    };
    const Case cases[] = {
        {"play a valid map", MAP_MENU_PLAY, 0, SCENE_TRANSITION},
        {"play an empty slot", MAP_MENU_PLAY, 2, SCENE_TITLE},
        {"play an invalid slot", MAP_MENU_PLAY, 1, SCENE_TITLE},
        {"edit a valid map", MAP_MENU_EDIT, 0, SCENE_EDITOR},
        {"edit an empty slot", MAP_MENU_EDIT, 2, SCENE_EDITOR},
        {"edit an invalid slot", MAP_MENU_EDIT, 1, SCENE_TITLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene = SCENE_TITLE;
        title_submenu = 1;
        // Makes the idle frame inside MenuDecide scan the files before the press is handled in the
        // next frame.
        map_slots_scanned = 0;
        map_menu_mode = c.mode;
        map_menu_row = c.row;
        MenuDecide();
        EXPECT_EQ(se_requests[SE_DECIDE], 1);
        EXPECT_EQ(scene, c.scene_after);
        // Going to play or edit clears the flag, as the files may change before the menu is next
        // shown. A refused choice stays on the title and keeps the scan.
        EXPECT_EQ(map_slots_scanned, c.scene_after == SCENE_TITLE ? 1 : 0);
        EXPECT_EQ(map_menu_mode, c.mode); // the player comes back to the same row and mode
        EXPECT_EQ(map_menu_row, c.row);
        EXPECT_EQ(title_submenu, 1);
        if (c.scene_after == SCENE_EDITOR) {
            EXPECT_EQ(edit_slot, c.row);
        }
    }
}

// Unlike a decision on a slot, going back forgets the row and mode, so the menu next opens at row
// 0 in play mode.
TEST_F(EditorTest, BackRowClosesTheMenu) {
    scene = SCENE_TITLE;
    title_submenu = 1;
    map_slots_scanned = 1;
    map_menu_mode = MAP_MENU_EDIT;
    map_menu_row = MAP_MENU_BACK_ROW;
    MenuDecide();
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(title_submenu, 0);
    EXPECT_EQ(map_menu_row, 0);
    EXPECT_EQ(map_menu_mode, MAP_MENU_PLAY);
    EXPECT_EQ(map_slots_scanned, 0);
    EXPECT_EQ(map_menu_records[MAP_MENU_CURSOR].y, 44);
}

} // namespace

/*
 * Calls the editor's three load functions with and without their pictures, and checks their return
 * codes and the records they fill. The global assets_loaded steers them: at 0 they load and can
 * return -1, at 1 they load nothing and return 0.
 */
#include "tests/editor/editor_fixture.h"

#include <filesystem>

namespace {

// The editor's three load functions without their pictures.
class MissingPicturesTest : public ::testing::Test {
  protected:
    TempGameDir dir{false};
};

TEST_F(MissingPicturesTest, FirstLoadFailsAtOnceAndLeavesTheEditorAlone) {
    assets_loaded = 0;
    editor_mode = EDITOR_MUSIC;
    EXPECT_EQ(LoadEditMapMenu(), -1);
    EXPECT_EQ(LoadEditor(), -1);
    EXPECT_EQ(editor_mode, EDITOR_MUSIC); // a failed first load does not reset
    EXPECT_EQ(LoadNameEntry(), -1);
    assets_loaded = 1; // later load phases load nothing and cannot fail
    EXPECT_EQ(LoadEditMapMenu(), 0);
    EXPECT_EQ(LoadEditor(), 0);
    EXPECT_EQ(editor_mode, EDITOR_MENU);
    EXPECT_EQ(LoadNameEntry(), 0);
}

TEST(EditorPictures, LoadFromTheGameFolder) {
    if (!std::filesystem::exists(std::string(BuiltGameDir()) + "/game_files/graph/edit")) {
        GTEST_SKIP() << "no generated game_files";
    }
    TempGameDir dir;
    // The map file has to be in place before the loads, since the scan at start-up reads it. Slot
    // 1 gets no file and so reads as empty.
    EditMapRecord map = MakeValidMap();
    dir.write(MapFile(0), Bytes(map));
    assets_loaded = 0;
    ASSERT_EQ(DxLib_Init(), 0);
    ASSERT_EQ(LoadFonts(), 0);
    EXPECT_EQ(LoadEditMapMenu(), 0);
    EXPECT_EQ(LoadEditor(), 0);
    EXPECT_EQ(LoadNameEntry(), 0);
    assets_loaded = 1;
    // The start-up scan has read the files once.
    EXPECT_EQ(map_slots_scanned, 1);
    EXPECT_EQ(map_slot_status[0], SLOT_VALID);
    EXPECT_EQ(map_slot_status[1], SLOT_EMPTY);
    for (int32_t picture : edit_kind_pictures) EXPECT_GT(picture, 0);
    for (int32_t picture : name_length_pictures) EXPECT_GT(picture, 0);
    for (int32_t i = 0; i < EDITOR_RECORD_COUNT; ++i) {
        bool key =
            i >= EDITOR_RECORD_KEY_DECIDE && i <= EDITOR_RECORD_KEY_EDIT_BACK; // set on opening
        if (!key) {
            EXPECT_GT(editor_records[i].picture, 0) << i;
        }
    }
    // The grid is stored column by column, 15 rows each: index 254 is column 16, row 14, at x 280,
    // y 224.
    EXPECT_EQ(editor_grid[16 * 15 + 14].x, 24 + 16 * 16);
    EXPECT_EQ(editor_grid[16 * 15 + 14].y, 16 * 14);
    // Keys stand 12 to a row, so 47 is column 11 of row 3, at x 244, y 140.
    EXPECT_EQ(name_key_records[47].x, 68 + 16 * 11);
    EXPECT_EQ(name_key_records[47].y, 116 + 8 * 3);
    DxLib_End();
}

} // namespace

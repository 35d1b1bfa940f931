// The title menu: wrapping cursor, the mark one frame late, the locked user-map item, the
// exit item, and submenus that open and close in place.
#include "tests/menus/menu_frames.h"

#include "kit/kit.h"
#include "shell/transition.h"
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>

namespace {

class TitleMenu : public ::testing::Test {
  protected:
    void SetUp() override { MenusLoadPhase(); }
    TempGameDir dir; // the user-map menu reads its files from here
};

TEST_F(TitleMenu, CursorWrapsBothWaysWithTheCursorSound) {
    Press(UP);
    EXPECT_EQ(title_item, TITLE_ITEM_EXIT);
    EXPECT_EQ(se_requests[SE_CURSOR], 1);
    Press(DOWN);
    EXPECT_EQ(title_item, TITLE_ITEM_LEVEL_SELECT);
    EXPECT_EQ(se_requests[SE_CURSOR], 1);
    EXPECT_EQ(title_submenu, 0);
}

TEST_F(TitleMenu, MarkReachesTheNewItemOneFrameLate) {
    TitleFrame();
    TitleFrame(DOWN);
    EXPECT_EQ(title_item, 1);
    EXPECT_EQ(title_records[TITLE_CURSOR].y, TITLE_CURSOR_BASE_Y);
    TitleFrame();
    EXPECT_EQ(title_records[TITLE_CURSOR].y, TITLE_CURSOR_BASE_Y + TITLE_ITEM_SPACING);
}

TEST_F(TitleMenu, LockedUserMapItemOnlySoundsAndStays) {
    Press(DOWN);
    Press(DECIDE);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(title_submenu, 0);
    EXPECT_EQ(title_item, TITLE_ITEM_EDIT_MAPS);
    EXPECT_EQ(scene, SCENE_TITLE);

    progress.edit_maps_unlocked = 1;
    Press(DECIDE);
    EXPECT_EQ(title_submenu, 1);
    EXPECT_EQ(title_item, TITLE_ITEM_EDIT_MAPS);
}

TEST_F(TitleMenu, ExitItemEndsTheGameWithoutItsDecideSound) {
    dir.write("decide.wav", ConstantWave(9000, 4410));
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    se_handles[SE_DECIDE] = LoadSoundMem("decide.wav", 1, -1);
    ASSERT_GT(se_handles[SE_DECIDE], 0);
    Press(UP);
    Press(DECIDE);
    EXPECT_EQ(scene, SCENE_EXIT);
    EXPECT_EQ(title_submenu, 1);
    // The frame loop's sound step comes after the scene's update: the exit value is
    // already set, so the decision's sound is never played.
    PlayRequestedSounds();
    EXPECT_EQ(CheckSoundMem(se_handles[SE_DECIDE]), 0);
    se_handles[SE_DECIDE] = 0;
}

TEST_F(TitleMenu, SubmenuDoesNotActOnThePressThatOpenedIt) {
    Press(DECIDE);
    ASSERT_EQ(title_submenu, 1);
    ASSERT_EQ(title_item, TITLE_ITEM_LEVEL_SELECT);
    // Decide still held: the level select sees its latch set and starts nothing.
    for (int32_t frame = 0; frame < 30; frame++) TitleFrame(DECIDE);
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(level_decided, 0);
    // A fresh press starts stage 0.
    Press(DECIDE);
    EXPECT_EQ(scene, SCENE_TRANSITION);
    EXPECT_EQ(next_scene, SCENE_PLAY);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(title_submenu, 1); // back from play lands in the level select
}

TEST_F(TitleMenu, ConfigurationOpensWithoutActingOnItsFirstRow) {
    Press(DOWN);
    Press(DOWN);
    Press(DECIDE);
    ASSERT_EQ(title_submenu, 1);
    EXPECT_EQ(title_item, TITLE_ITEM_CONFIG);
    EXPECT_EQ(config_item, 0);
    EXPECT_EQ(config_decided, 0);
}

TEST_F(TitleMenu, ClosingASubmenuBringsTheMenuBackOnItemZero) {
    Press(DECIDE);
    ASSERT_EQ(title_submenu, 1);
    Press(UP); // world 0 wraps to the back row
    EXPECT_EQ(level_row, LEVEL_BACK_ROW);
    Press(DECIDE);
    EXPECT_EQ(title_submenu, 0);
    EXPECT_EQ(title_item, TITLE_ITEM_LEVEL_SELECT);
    EXPECT_EQ(title_records[TITLE_CURSOR].y, TITLE_CURSOR_BASE_Y);
    EXPECT_EQ(level_row, 0);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
}

TEST_F(TitleMenu, LoadPhaseReturnsToTheMenu) {
    Press(DECIDE);
    ASSERT_EQ(title_submenu, 1);
    LoadTitle();
    EXPECT_EQ(title_submenu, 0);
    EXPECT_EQ(title_item, 0);
    EXPECT_EQ(title_records[TITLE_CURSOR].y, TITLE_CURSOR_BASE_Y);
}

} // namespace

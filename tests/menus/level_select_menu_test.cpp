// The level select's cursor, its cell looks and the choice of a stage.
#include "tests/menus/menu_frames.h"

#include "shell/transition.h"

#include <gtest/gtest.h>

namespace {

// Drives the level select through the title scene and checks its cursor, the pictures of its cells
// and what decide does. Each frame goes from the input record through UpdateTitle to the globals
// for row, column, selected stage and scene. Fake picture numbers make a cell's look readable: the
// 100s are stones and the 200s are numbers.
class LevelSelect : public ::testing::Test {
  protected:
    void SetUp() override {
        MenusLoadPhase();
        // Fake pictures: stone frame f is 100 + f, number frame n is 200 + n.
        for (int32_t f = 0; f < STONE_FRAMES; f++) stone_frames[f] = 100 + f;
        for (int32_t n = 0; n < NUMBER_FRAMES; n++) stage_number_frames[n] = 200 + n;
        title_submenu = 1;
        title_item = TITLE_ITEM_LEVEL_SELECT;
    }
};

TEST_F(LevelSelect, CellLooks) {
    progress.stage_unlocked[1] = 1;
    progress.stage_cleared[1] = 1;
    progress.stage_unlocked[2] = 1;
    // Progress was changed after the load had drawn the grid, so the cells have to be refreshed
    // before they are checked.
    RefreshLevelGrid();
    struct Case {
        int32_t stage, stone, number;
    };
    // Stages 1, 2 and 3 cover cleared, unlocked and locked. Stage 57 shows number 7, the place
    // within its world.
    const Case cases[] = {
        // stage 0 is selected, blink restarted at 9: frame 1 of the unlocked row
        {0, 100 + STONE_ROW_UNLOCKED + 1, 200 + NUMBER_SELECTED + 0},
        {1, 100 + STONE_ROW_CLEARED, 201},
        {2, 100 + STONE_ROW_UNLOCKED, 202},
        {3, 100 + STONE_ROW_LOCKED, 203},
        {57, 100 + STONE_ROW_LOCKED, 207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(stage_cells[c.stage].stone.picture, c.stone);
        EXPECT_EQ(stage_cells[c.stage].number.picture, c.number);
    }
}

TEST_F(LevelSelect, SelectedCellBlinksEveryNineFramesAndRestartsOnAMove) {
    TitleFrame();
    std::vector<int32_t> frames;
    // The first recorded frame is the second at blink frame 1, hence the 10: i = 7 gives 17 / 9 =
    // 1, and i = 8 gives 18 / 9 = 2.
    for (int32_t i = 0; i < 36; i++) {
        TitleFrame();
        frames.push_back(stage_cells[0].stone.picture - 100);
    }
    // frame 1 for nine frames (counting the one above), then 2, 3, 0, 1 ...
    for (int32_t i = 0; i < 36; i++) EXPECT_EQ(frames[i], ((i + 10) / 9) % 4) << i;

    // The cell left behind loses its blink and selected number in the same frame, and the new one
    // starts at frame 1 even though it is locked.
    TitleFrame(RIGHT);
    EXPECT_EQ(selected_stage, 1);
    EXPECT_EQ(stage_cells[0].stone.picture, 100 + STONE_ROW_UNLOCKED);
    EXPECT_EQ(stage_cells[0].number.picture, 200);
    EXPECT_EQ(stage_cells[1].stone.picture, 100 + STONE_ROW_LOCKED + 1);
    EXPECT_EQ(stage_cells[1].number.picture, 200 + NUMBER_SELECTED + 1);
}

TEST_F(LevelSelect, ColumnsWrapAndTheBackRowHoldsColumnZero) {
    Press(LEFT);
    EXPECT_EQ(level_col, 9);
    EXPECT_EQ(selected_stage, 9);
    Press(UP);
    EXPECT_EQ(level_row, LEVEL_BACK_ROW);
    EXPECT_EQ(level_col, 0);
    // On the back row selected_stage is one past the last stage, so it must not be used as an
    // index into the stage arrays.
    EXPECT_EQ(selected_stage, PROGRESS_STAGES);
    std::memset(se_requests, 0, sizeof se_requests);
    // The back row has a single column, so RIGHT does nothing, and the column 9 held before is not
    // restored on the way down.
    Press(RIGHT);
    EXPECT_EQ(level_col, 0);
    Press(DOWN);
    EXPECT_EQ(level_row, 0);
    EXPECT_EQ(level_col, 0);
    EXPECT_EQ(level_records[LEVEL_CURSOR].x, 104);
}

TEST_F(LevelSelect, LockedStageOnlySounds) {
    Press(RIGHT);
    Press(DECIDE);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(title_submenu, 1);
}

TEST_F(LevelSelect, UnlockedStageStartsTheWipeToPlayInTheSameFrame) {
    progress.stage_unlocked[34] = 1;
    // Stage 34 is row 3, column 4, with ten stages to a row.
    for (int32_t i = 0; i < 4; i++) Press(RIGHT);
    for (int32_t i = 0; i < 3; i++) Press(DOWN);
    ASSERT_EQ(selected_stage, 34);
    Press(DECIDE);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(scene, SCENE_TRANSITION);
    EXPECT_EQ(next_scene, SCENE_PLAY);
    EXPECT_EQ(selected_stage, 34); // the cursor stays for the return from play
}

} // namespace

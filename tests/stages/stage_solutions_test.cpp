// Every built-in stage obeys the layout rules and is cleared by its recorded solution,
// played through the real play code from the warp-in to the last stone.
#include <gtest/gtest.h>

#include <cstring>

#include "play/board.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage.h"
#include "shell/glyphs.h"
#include "tests/stages/stage_moves.h"
#include "tests/stages/stage_solutions.h"
#include "tests/support/game_dir.h"

namespace {

TEST(StageLayouts, EachHasOneStartAStoneAndAWalledBorder) {
    for (int32_t stage = 0; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE(stage);
        const uint8_t* layout = GetStageLayout(stage);
        int32_t starts = 0;
        int32_t stones = 0;
        for (int32_t r = 0; r < BOARD_ROWS; r++) {
            for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
                uint8_t kind = layout[r * BOARD_COLUMNS + c];
                if (IsBorderCell(c, r)) {
                    EXPECT_EQ(kind, 254) << c << "," << r;
                    continue;
                }
                EXPECT_LE(kind, CELL_KIND_MAX) << c << "," << r;
                starts += kind == CELL_PLAYER;
                stones += kind == CELL_STONE || kind == CELL_COVERED_STONE;
            }
        }
        EXPECT_EQ(starts, 1);
        EXPECT_GE(stones, 1);
        EXPECT_EQ(layout[LAYOUT_SIZE - 1], 0);
    }
}

class StageSolutions : public testing::Test {
  protected:
    void SetUp() override {
        LoadFonts(); // the cursor slots the chip-making aim moves through
        sprite_row_stride = 12;
    }
    TempGameDir dir_{false};
};

TEST_F(StageSolutions, EachClearsItsStage) {
    for (int32_t stage = 1; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE(stage);
        const char* moves = stage_solutions[stage];
        ASSERT_NE(moves, nullptr);
        EXPECT_EQ(PlaySolution(stage, moves), MOVE_CLEARED) << moves;
        EXPECT_EQ(play_state, PLAY_CLEAR);
        EXPECT_EQ(stones_collected, stones_total);
        EXPECT_GE(stones_total, 1);
    }
}

// The clear comes from the solution's last move: without it the stage is still open, so
// the replay really plays the moves rather than clearing on its own.
TEST_F(StageSolutions, StopOneMoveShortOfTheClear) {
    for (int32_t stage = 1; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE(stage);
        std::string moves = stage_solutions[stage];
        ASSERT_FALSE(moves.empty());
        moves.pop_back();
        EXPECT_EQ(PlaySolution(stage, moves.c_str()), MOVE_RESTING) << moves;
        EXPECT_LT(stones_collected, stones_total);
    }
}

// A chip run the cells ahead cannot hold is refused and leaves play waiting.
TEST_F(StageSolutions, RefuseABlockedChipRun) {
    ASSERT_EQ(StartStageAtRest(0), MOVE_RESTING); // the character faces a wall two cells on
    EXPECT_EQ(PlayMove('3'), MOVE_REFUSED);
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(PlayMove('x'), MOVE_REFUSED);
    EXPECT_EQ(PlayMove('1'), MOVE_RESTING);
    EXPECT_EQ(CellAt(3, 7).kind, CELL_CHIP);
}

} // namespace

// Play's load functions: a missing sheet fails the first load; later loads only reset.
#include <gtest/gtest.h>

#include "kit/headless.h"
#include "kit/kit.h"
#include "play/board.h"
#include "play/board_draw.h"
#include "play/effects.h"
#include "play/pause_menu.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage_clear.h"
#include "play/undo.h"
#include "shell/scene.h"
#include "tests/play/board_fixture.h"
#include "tests/support/game_dir.h"

namespace {

// Runs play's load functions in both of their modes: with assets_loaded at 0, where the sheet
// loads are expected to fail with -1, and with it at 1, where they return 0 and only put state
// back. Both tests call DirtyEverything first, so a value that reads as reset afterwards was
// really reset and not merely untouched.
class PlayLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        ASSERT_EQ(DxLib_Init(), 0);
    }
    void TearDown() override {
        // The flag is global and LaterLoadsOnlyReset leaves it at 1; left that way, code run later
        // in the same process would take the reset-only path.
        assets_loaded = 0;
        DxLib_End();
        HeadlessReset();
    }
    // Play state worth resetting: a board, a character in action, effects, a banner, history.
    static void DirtyEverything() {
        UseNumberedPictures();
        LoadBoardText({"#####", "#Po.#"});
        player.action_kind = 2;
        player.x = 77;
        SpawnEffect(EFFECT_STONE, 0, 0, EFFECT_LAYER_OVER);
        clear_banner[3].started = 1;
        banner_timer = 9;
        PushUndoHistory();
        pause_shown = 1;
        play_state = PLAY_IDLE;
    }
};

TEST_F(PlayLoad, MissingSheetsFailTheFirstLoad) {
    TempGameDir dir(false);
    assets_loaded = 0;
    DirtyEverything();
    // Zeroed after DirtyEverything, so the 6 and 12 expected below can only come from
    // LoadPlayerGraphics, which sets them even though its sheet fails.
    player.pose_offset = 0;
    sprite_row_stride = 0;
    EXPECT_EQ(LoadPlayerGraphics(), -1);
    EXPECT_EQ(player.x, 77); // a failed sheet skips the reset
    EXPECT_EQ(player.pose_offset, 6);
    EXPECT_EQ(sprite_row_stride, 12);
    EXPECT_EQ(LoadBoardGraphics(), -1);
    EXPECT_EQ(CellAt(1, 1).kind, CELL_EMPTY); // the board is reset before loading
    EXPECT_EQ(hud_records[6].x, 214);
    EXPECT_EQ(hud_records[7].x, 287);
    EXPECT_EQ(bar_records[1].y, 230);
    EXPECT_EQ(LoadEffectGraphics(), -1);
    EXPECT_EQ(effect_tail, 0);
    EXPECT_EQ(LoadPauseMenu(), -1);
    EXPECT_EQ(LoadClearBanner(), -1);
    EXPECT_EQ(clear_banner[16].x, 244);
    EXPECT_EQ(ResetPlayInput(), 0);
    EXPECT_EQ(play_state, PLAY_ENTER);
}

TEST_F(PlayLoad, LaterLoadsOnlyReset) {
    assets_loaded = 1;
    DirtyEverything();
    const int32_t chip = chip_frames[40];
    EXPECT_EQ(LoadPlayerGraphics(), 0);
    EXPECT_EQ(player.x, -9999);
    EXPECT_EQ(player.action_kind, 0);
    EXPECT_EQ(LoadBoardGraphics(), 0);
    EXPECT_EQ(CellAt(1, 1).kind, CELL_EMPTY);
    EXPECT_EQ(stones_total, 0);
    EXPECT_EQ(chip_frames[40], chip); // nothing reloaded
    EXPECT_EQ(LoadEffectGraphics(), 0);
    EXPECT_EQ(effect_tail, 0);
    EXPECT_EQ(effect_frames[0][0], FAKE_EFFECT_BASE);
    EXPECT_EQ(LoadPauseMenu(), 0);
    EXPECT_EQ(undo_oldest, -1);
    EXPECT_EQ(pause_shown, 0);
    EXPECT_EQ(LoadClearBanner(), 0);
    EXPECT_EQ(clear_banner[3].started, 0);
    EXPECT_EQ(banner_timer, 0);
    EXPECT_EQ(ResetPlayInput(), 0);
    EXPECT_EQ(play_state, PLAY_ENTER);
    // The latch starts out set, so a decide button held across the load does not count as a new
    // press until it has been let go.
    EXPECT_EQ(play_input.decide_latch, 1);
}

} // namespace

// Stage 0 played from its start to its clear through the play frame step.
#include <gtest/gtest.h>

#include "menus/progress.h"
#include "play/board.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage.h"
#include "play/undo.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/transition.h"
#include "tests/play/board_fixture.h"
#include "tests/play/core_route.h"
#include "tests/support/game_dir.h"

namespace {

void Frame(int32_t dx, int32_t button) {
    input = InputState{};
    input.dx = dx;
    if (button != NO_BUTTON) input.buttons[button] = 1;
    UpdatePlay();
}

// Frames with nothing held until play waits for input again (or the stage is cleared).
void Settle() {
    Frame(0, NO_BUTTON);
    for (int32_t i = 0;
         i < 400 && play_state != PLAY_IDLE && play_state != PLAY_AIM && play_state != PLAY_CLEAR;
         i++)
        Frame(0, NO_BUTTON);
}

TEST(Stage0Route, PlaysFromTheWarpInToTheClear) {
    TempGameDir dir(false);
    UseNumberedPictures();
    LoadFonts(); // the aim's cursor slots
    LoadProgress();
    StartStage(0, 0);
    scene = SCENE_PLAY;
    Settle();
    ASSERT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(undo_oldest, 0);
    for (const RouteMove& move : stage0_route) {
        ASSERT_NE(play_state, PLAY_CLEAR);
        for (int32_t i = 0; i < move.frames; i++) Frame(move.dx, move.button);
        Settle();
        ASSERT_FALSE(player_dying);
    }
    EXPECT_EQ(play_state, PLAY_CLEAR);
    EXPECT_EQ(player.col, 15);
    EXPECT_EQ(player.row, 5);
    EXPECT_EQ(stones_collected, 1);
    EXPECT_EQ(stones_total, 1);
    EXPECT_EQ(undo_oldest, 13); // the start and the 13 moves after which something could fall

    // The sweep, the warp-out, the clear recorded, and the wipe back to the title.
    for (int32_t i = 0; i < 200 && scene == SCENE_PLAY; i++) Frame(0, NO_BUTTON);
    EXPECT_EQ(scene, SCENE_TRANSITION);
    EXPECT_EQ(next_scene, SCENE_TITLE);
    EXPECT_EQ(progress.stage_cleared[0], 1);
    EXPECT_TRUE(dir.exists("save_files/save.dat"));
    for (int32_t c = 1; c < 16; c++)
        for (int32_t r = 1; r < 14; r++) ASSERT_EQ(CellAt(c, r).kind, CELL_EMPTY);
}

} // namespace

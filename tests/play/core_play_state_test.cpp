// The play state machine: the road into a stage, the button latches, the dying blink, the
// combo's expiry, the clear's end, leaving play and the restart.
#include <gtest/gtest.h>

#include "editor/edit_map.h"
#include "play/board.h"
#include "play/effects.h"
#include "play/pause_menu.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage.h"
#include "play/undo.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"
#include "tests/play/board_fixture.h"
#include "tests/support/game_dir.h"

namespace {

// Drives play one UpdatePlay call per frame and checks in which exact frame the state, the picture
// or the history changes. A test usually enters a small text board, runs the warp-in with
// FramesUntilIdle, then sets the global input by hand and counts frames. Input stays as set until
// the test changes it, which is how held buttons are modelled. Scene, sounds, music and input are
// globals, so the fixture puts them in a known state before each test.
class PlayState : public ::testing::Test {
  protected:
    void SetUp() override {
        UseNumberedPictures();
        for (int32_t slot = 1; slot <= 8; slot++) bgm_handles[slot] = 900 + slot;
        input = InputState{};
        ClearSounds();
        scene = SCENE_PLAY;
    }
    void TearDown() override {
        for (int32_t& handle : bgm_handles) handle = 0;
        current_bgm = 0;
    }
    static void ClearSounds() {
        for (int32_t& request : se_requests) request = 0;
    }
    // A test board, entered as a stage is: play state and input reset, warp-in first.
    static void EnterBoard(std::initializer_list<const char*> lines) {
        // The reset must come first: a full reset also clears the board's data, such as
        // stones_total, and would undo a board that was already loaded.
        ResetPlayState(1);
        LoadBoardText(lines);
    }
    static void Frames(int32_t count) {
        for (int32_t i = 0; i < count; i++) UpdatePlay();
    }
    // Runs frames until play waits for input; the number of frames it took.
    static int32_t FramesUntilIdle() {
        int32_t n = 0;
        // The bound keeps a state machine that never comes to rest from hanging the run; 500 is
        // then returned. A board already idle gives 0.
        while (play_state != PLAY_IDLE && n < 500) {
            UpdatePlay();
            n++;
        }
        return n;
    }
};

TEST_F(PlayState, AStageWarpsInStartsItsMusicAndStoresTheFirstEntry) {
    StartStage(0, 0);
    EXPECT_EQ(current_bgm, 0);
    for (int32_t frame = 1; frame <= 37; frame++) {
        UpdatePlay();
        const int32_t expected = frame < 35    ? PLAY_ENTER
                                 : frame == 35 ? PLAY_FIND_FALLS
                                 : frame == 36 ? PLAY_STORE_UNDO
                                               : PLAY_IDLE;
        ASSERT_EQ(play_state, expected) << frame;
        // Frame 34 is the last one of the warp-in and must still be silent; the stage music may
        // start only in the frames after it.
        if (frame == 34) {
            EXPECT_EQ(current_bgm, 0);
        }
    }
    EXPECT_EQ(current_bgm, BGM_STAGE_1);
    EXPECT_EQ(scene, SCENE_PLAY);
    EXPECT_EQ(undo_oldest, 0);
    // The entry is stored at frame 36, after the falls were looked for, and holds the cell where
    // stage 0 starts its character.
    EXPECT_EQ(undo_history[0].player_col, 2);
    EXPECT_EQ(undo_history[0].player_row, 7);
}

TEST_F(PlayState, SpikesUnderTheStartKillAfterA25FrameBlink) {
    EnterBoard({"#####", "#.P.#", "#.^.#"});
    // The warp-in takes 34 frames, so frame 35 is the first that can find the spikes; dying then
    // takes the place of the search for falls.
    Frames(35);
    EXPECT_EQ(play_state, PLAY_DYING);
    EXPECT_EQ(player_dying, 1);
    EXPECT_EQ(CellAt(2, 1).marked, 1);
    EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_SPIKES);
    for (int32_t after = 1; after <= 25; after++) {
        UpdatePlay();
        ASSERT_EQ(play_state, after < 25 ? PLAY_DYING : PLAY_BREAK) << after;
        // The blink follows the parity of dying_timer: an even value shows row 4, picture base +
        // 48, and an odd one row 9, base + 108.
        const int32_t row = player.dying_timer % 2 == 0 ? 4 : 9;
        ASSERT_EQ(player.sprite, FAKE_PLAYER_BASE + 12 * row) << after;
    }
}

TEST_F(PlayState, AHitDuringAFallWaitsForTheBoardToSettle) {
    // The character drops one row onto spikes; a chip beside it falls three.
    EnterBoard({"######", "#P..c#", "#....#", "#^...#", "####.#", "######"});
    Frames(35);
    ASSERT_EQ(play_state, PLAY_FIND_FALLS);
    // Frame 36 starts the fall; row moves come at its 6th, 12th and 18th call.
    for (int32_t frame = 36; frame <= 53; frame++) {
        UpdatePlay();
        // The hit is recorded at once, in frame 41, when the sixth call moves the character above
        // the spikes. The state stays PLAY_FALL until the chip makes its third row move in frame
        // 53, so the board never freezes with a chip in mid-air.
        ASSERT_EQ(player_dying, frame >= 41 ? 1 : 0) << frame;
        ASSERT_EQ(play_state, frame < 53 ? PLAY_FALL : PLAY_DYING) << frame;
    }
    EXPECT_EQ(CellAt(4, 4).kind, CELL_CHIP);
    EXPECT_EQ(CellAt(4, 4).marked, 1);
}

TEST_F(PlayState, AButtonHeldIntoTheStageWaitsForItsRelease) {
    EnterBoard({"#####", "#.P.#", "#####"});
    input.buttons[BUTTON_PAUSE] = 1;
    // The same 37 frames as with nothing held: the button neither delays the warp-in nor opens the
    // menu when it ends.
    EXPECT_EQ(FramesUntilIdle(), 37);
    Frames(5);
    EXPECT_EQ(play_state, PLAY_IDLE);
    input.buttons[BUTTON_PAUSE] = 0;
    // One frame with the button up is needed to open the latch; without it the next press would
    // look like the old hold.
    Frames(1);
    input.buttons[BUTTON_PAUSE] = 1;
    ClearSounds();
    Frames(1);
    EXPECT_EQ(play_state, PLAY_PAUSE);
    EXPECT_EQ(pause_shown, 1);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);

    // Still held: the menu stays open; released and pressed with decide held: still open.
    Frames(3);
    EXPECT_EQ(play_state, PLAY_PAUSE);
    input.buttons[BUTTON_PAUSE] = 0;
    Frames(1);
    input.buttons[BUTTON_PAUSE] = 1;
    input.buttons[BUTTON_DECIDE] = 1;
    Frames(1);
    EXPECT_EQ(play_state, PLAY_PAUSE);
    // Pause is still down from the press that decide blocked. That press was not used up, so
    // letting go of decide is enough to close the menu.
    input.buttons[BUTTON_DECIDE] = 0;
    Frames(1);
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(pause_shown, 0);
}

TEST_F(PlayState, AHeldDirectionChainsWalksWithNoGap) {
    EnterBoard({"#########", "#.P.....#", "#########"});
    FramesUntilIdle();
    input.dx = 1;
    // The walk starts in the frame of the press; each cell takes 10 frames, the next
    // begins in the frame after the last one ends.
    for (int32_t frame = 1; frame <= 40; frame++) {
        UpdatePlay();
        // The column changes only in the last frame of a walk: frame 19 still gives 2 + 1 = 3 in
        // PLAY_WALK, frame 20 gives 4 in PLAY_IDLE. That single idle frame lets the next walk
        // start in frame 21.
        ASSERT_EQ(player_cell.col, 2 + frame / 10) << frame;
        ASSERT_EQ(play_state, frame % 10 == 0 ? PLAY_IDLE : PLAY_WALK) << frame;
    }
    // Forty frames make four walks, from column 2 to column 6, and a column's picture position is
    // 16 * column + 32, here 128.
    EXPECT_EQ(player.x, 16 * (6 + 2));
}

TEST_F(PlayState, DecideHeldIntoTheStageStartsNoAim) {
    EnterBoard({"######", "#.P..#", "######"});
    input.buttons[BUTTON_DECIDE] = 1;
    FramesUntilIdle();
    Frames(3);
    EXPECT_EQ(play_state, PLAY_IDLE);
    input.buttons[BUTTON_DECIDE] = 0;
    Frames(1);
    input.buttons[BUTTON_DECIDE] = 1;
    Frames(1);
    EXPECT_EQ(play_state, PLAY_AIM);
    // Held on, it neither confirms nor starts anything; punch cancels once decide is up.
    Frames(3);
    EXPECT_EQ(play_state, PLAY_AIM);
    // Punch is pressed while decide is still down and has no effect yet; it stays held, so it
    // cancels in the very frame that decide goes up.
    input.buttons[BUTTON_PUNCH] = 1;
    Frames(1);
    EXPECT_EQ(play_state, PLAY_AIM);
    input.buttons[BUTTON_DECIDE] = 0;
    Frames(1);
    EXPECT_EQ(play_state, PLAY_IDLE);
    // Leaving the aim by punch makes nothing in the cell ahead.
    EXPECT_EQ(CellAt(3, 1).kind, CELL_EMPTY);
}

TEST_F(PlayState, AHeldUndoStepsOnceAndHidesRedoAndPause) {
    EnterBoard({"######", "#.P..#", "######"});
    FramesUntilIdle();
    stones_collected = 7; // a marker for a second entry
    PushUndoHistory();
    input.buttons[BUTTON_UNDO] = 1;
    input.buttons[BUTTON_PAUSE] = 1;
    input.buttons[BUTTON_REDO] = 1;
    ClearSounds();
    Frames(6);
    // undo_position counts back from the newest entry: 0 is the one with 7 stones, 1 the entry
    // stored on arrival with none. A redo acting in these six frames would have brought it back to
    // 0.
    EXPECT_EQ(undo_position, 1);
    EXPECT_EQ(stones_collected, 0);
    EXPECT_EQ(play_state, PLAY_IDLE);
    // Released: the redo pressed with it acts now, the pause only once redo is up too.
    input.buttons[BUTTON_UNDO] = 0;
    Frames(1);
    EXPECT_EQ(undo_position, 0);
    EXPECT_EQ(stones_collected, 7);
    EXPECT_EQ(play_state, PLAY_IDLE);
    input.buttons[BUTTON_REDO] = 0;
    Frames(1);
    EXPECT_EQ(play_state, PLAY_PAUSE);
}

TEST_F(PlayState, ABrokenCharacterOnlyUndoesWithNothingElseHeld) {
    EnterBoard({"######", "#.P..#", "######"});
    FramesUntilIdle();
    // Stored while the character is still on the board, so the older entry and this one both
    // contain it; the break is then staged by hand.
    PushUndoHistory();
    EmptyCell(2, 1);
    player_broken = 1;
    Frames(1);
    input.dx = 1;
    input.buttons[BUTTON_UNDO] = 1;
    Frames(3);
    EXPECT_EQ(undo_position, 0);
    EXPECT_EQ(player_broken, 1);
    // Undo has been down for three frames without acting. It was held off by the direction and not
    // used up, so it acts as soon as the direction is released.
    input.dx = 0;
    Frames(1);
    EXPECT_EQ(undo_position, 1);
    EXPECT_EQ(player_broken, 0);
    EXPECT_EQ(CellAt(2, 1).kind, CELL_PLAYER);
}

TEST_F(PlayState, ThePunchComboLapsesInItsTwentyFirstFrame) {
    EnterBoard({"#####", "#.P.#", "#####"});
    FramesUntilIdle();
    player.punch_combo = 3;
    player.combo_timer = 0;
    Frames(20);
    EXPECT_EQ(player.punch_combo, 3);
    Frames(1);
    EXPECT_EQ(player.punch_combo, 0);
    EXPECT_EQ(player.combo_timer, 0);
}

TEST_F(PlayState, QuitAndUnknownStatesLeaveForTheTitle) {
    for (int32_t state : {PLAY_QUIT, 7, 30}) {
        SCOPED_TRACE(state);
        EnterBoard({"#####", "#.P.#", "#####"});
        // Set again in each round, because the round before ended in SCENE_TRANSITION and
        // EnterBoard does not touch the scene.
        scene = SCENE_PLAY;
        current_bgm = BGM_STAGE_2;
        play_state = state;
        // Opened by hand so that the 1 expected below shows that leaving play resets the latches.
        play_input.undo_latch = 0;
        Frames(1);
        EXPECT_EQ(scene, SCENE_TRANSITION);
        EXPECT_EQ(next_scene, SCENE_TITLE);
        EXPECT_EQ(play_state, PLAY_ENTER);
        EXPECT_EQ(play_input.undo_latch, 1);
        EXPECT_EQ(current_bgm, 0);
    }
}

TEST_F(PlayState, TheClearEndsInTheEndingOnlyAfterTheLastStage) {
    TempGameDir dir(false);
    struct Case {
        int32_t stage, from_edit_map, state_after;
    };
    const Case cases[] = {{99, 0, PLAY_ENDING}, {12, 0, PLAY_QUIT}, {3, 1, PLAY_QUIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 10 + c.from_edit_map);
        EnterBoard({"#####", "#.P.#", "#####"});
        stage_index = c.stage;
        playing_edit_map = c.from_edit_map;
        scene = SCENE_PLAY;
        play_state = PLAY_CLEAR;
        // Column 2 of row 1: the farthest interior cell is 13 rings away.
        Frames(6 * 13 + 43);
        EXPECT_EQ(play_state, PLAY_CLEAR);
        Frames(1);
        EXPECT_EQ(play_state, c.state_after);
        // Leaving takes two frames: the first only picks the ending or the quit state, the second
        // acts on it and starts the transition.
        Frames(1);
        EXPECT_EQ(scene, SCENE_TRANSITION);
        EXPECT_EQ(next_scene, c.state_after == PLAY_ENDING ? SCENE_ENDING : SCENE_TITLE);
        EXPECT_EQ(play_state, PLAY_ENTER);
    }
    EXPECT_FALSE(dir.exists("edit_files/map_04.dat")); // the fallback is never written back
}

TEST_F(PlayState, AFullResetKeepsTheStageAndSourceForTheRestart) {
    TempGameDir dir(false);
    StartStage(37, 0);
    ResetPlayState(1);
    EXPECT_EQ(stage_index, 37);
    EXPECT_EQ(playing_edit_map, 0);
    // The board's own data is gone while the stage number and its source survive; the restart
    // needs just those two to load the stage again.
    EXPECT_EQ(stones_total, 0);
    StartStage(4, 1);
    ResetPlayState(1);
    EXPECT_EQ(stage_index, 4);
    EXPECT_EQ(playing_edit_map, 1);
}

TEST_F(PlayState, TheRestartReloadsTheSameStageBehindTheWipe) {
    StartStage(37, 0);
    scene = SCENE_PLAY;
    FramesUntilIdle();
    EmptyCell(player_cell.col, player_cell.row); // the board changed since the start
    stones_collected = 1;
    PushUndoHistory();
    play_state = PLAY_PAUSE;
    StartTransition(SCENE_PLAY);
    // UpdatePlay is not called here, so the reload has to come from the transition itself, within
    // its first 20 updates.
    for (int32_t i = 0; i < 20; i++) UpdateTransition();
    EXPECT_EQ(stage_index, 37);
    EXPECT_EQ(play_state, PLAY_ENTER);
    EXPECT_EQ(undo_oldest, -1);
    EXPECT_EQ(stones_collected, 0);
    const uint8_t* layout = GetStageLayout(37);
    // A layout is stored row by row, 17 cells to a row, so column 2 of row 7 is entry 7 * 17 + 2 =
    // 121. The comparison covers the cell emptied above, which must hold the character again.
    for (int32_t r = 1; r < 14; r++)
        for (int32_t c = 1; c < 16; c++) ASSERT_EQ(CellAt(c, r).kind, layout[r * 17 + c]);
}

} // namespace

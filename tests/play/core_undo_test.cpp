// The undo history and the pause menu.
#include <gtest/gtest.h>

#include "play/board.h"
#include "play/effects.h"
#include "play/pause_menu.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/undo.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/transition.h"
#include "tests/play/board_fixture.h"

namespace {

// The undo history is a list of board snapshots with the newest at index 0. undo_position is the
// entry now on the board and undo_oldest the last valid index; UndoStep moves to a higher index,
// RedoStep to a lower one, and a push drops the entries newer than the current one. Each step
// starts an effect that tells whether it was carried out or refused. The menu tests run
// UpdatePauseMenu frame by frame over the same history, since its undo and redo items call for
// these steps.
class Undo : public ::testing::Test {
  protected:
    void SetUp() override {
        UseNumberedPictures();
        for (int32_t i = 0; i < PAUSE_PICTURE_COUNT; i++) pause_item_pictures[i] = 6000 + i;
        LoadBoardText({"#######", "#P.o..#", "#######"});
        ResetUndoHistory();
    }
    // Pushes the board with `collected` as its marker.
    static void PushMarked(int32_t collected) {
        // The stone count is saved with each snapshot and comes back with it, so it serves to tell
        // otherwise equal boards apart.
        stones_collected = collected;
        PushUndoHistory();
    }
    // effect_tail is the slot of the effect started last.
    static int32_t LastEffectType() { return effect_pool[effect_tail].type; }
};

TEST_F(Undo, BothStepsAreRefusedWithOnlyTheFirstEntry) {
    PushUndoHistory();
    UndoStep();
    EXPECT_EQ(LastEffectType(), EFFECT_UNDO_REFUSED);
    // The refusal appears beside the character's cell, 16 pixels left for undo and 16 right for
    // redo.
    EXPECT_EQ(effect_pool[effect_tail].x, CellAt(1, 1).x - 16);
    EXPECT_EQ(effect_pool[effect_tail].y, CellAt(1, 1).y - 8);
    RedoStep();
    EXPECT_EQ(LastEffectType(), EFFECT_REDO_REFUSED);
    EXPECT_EQ(effect_pool[effect_tail].x, CellAt(1, 1).x + 16);
    EXPECT_EQ(undo_position, 0);
    EXPECT_EQ(undo_oldest, 0);
}

TEST_F(Undo, AFullHistoryKeepsTheNewest100) {
    // 101 pushes, one more than the history holds: marker 100 sits at index 0 and marker 1 at
    // index 99.
    for (int32_t i = 0; i <= 100; i++) PushMarked(i);
    EXPECT_EQ(undo_oldest, 99);
    for (int32_t n = 1; n <= 99; n++) {
        UndoStep();
        ASSERT_EQ(LastEffectType(), EFFECT_UNDO) << n;
        ASSERT_EQ(stones_collected, 100 - n) << n;
    }
    EXPECT_EQ(stones_collected, 1); // push 0 fell out
    UndoStep();
    EXPECT_EQ(LastEffectType(), EFFECT_UNDO_REFUSED);
    EXPECT_EQ(undo_position, 99);

    // A move from the oldest state leaves it and the new one.
    PushMarked(500);
    // The push came from position 99, so the 99 newer entries are gone. The state left behind
    // moves to index 1 and the new one takes index 0.
    EXPECT_EQ(undo_oldest, 1);
    EXPECT_EQ(undo_position, 0);
    EXPECT_EQ(undo_history[0].stones_collected, 500);
    EXPECT_EQ(undo_history[1].stones_collected, 1);
}

TEST_F(Undo, APushAfterUndosDropsTheUndoneEntries) {
    for (int32_t i = 0; i < 5; i++) PushMarked(i);
    UndoStep();
    UndoStep();
    EXPECT_EQ(stones_collected, 2);
    RedoStep();
    EXPECT_EQ(LastEffectType(), EFFECT_REDO);
    EXPECT_EQ(stones_collected, 3);
    UndoStep();
    // The board is back at marker 2, so this push drops 3 and 4 and leaves 9, 2, 1, 0.
    PushMarked(9);
    EXPECT_EQ(undo_oldest, 3);
    const int32_t expected[] = {9, 2, 1, 0};
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(undo_history[i].stones_collected, expected[i]);
    RedoStep();
    EXPECT_EQ(LastEffectType(), EFFECT_REDO_REFUSED);
    EXPECT_EQ(stones_collected, 9);
}

TEST_F(Undo, RestoringAfterTheCharacterBrokeBringsItBack) {
    LoadBoardText({"########", "#.P..o.#", "#.[=]..#", "########"});
    stones_total = 3; // one stone left on the board, two already collected
    stones_collected = 2;
    player.facing = -1;
    // Two equal entries, because an undo needs an older one to go back to.
    PushUndoHistory();
    PushUndoHistory();
    // The character breaks and the bar loses a piece.
    EmptyCell(2, 1);
    EmptyCell(4, 2);
    // Joins the two bar pieces still standing into a shorter bar, which the restore has to undo as
    // well.
    ReshapeBars();
    player_broken = 1;
    // Facing and action are set to values other than the expected ones, so the checks below show
    // that the restore wrote them.
    player.facing = 1;
    player.action_kind = 3;
    UndoStep();
    EXPECT_EQ(player_broken, 0);
    EXPECT_EQ(CellAt(2, 1).kind, CELL_PLAYER);
    EXPECT_EQ(player_cell.col, 2);
    EXPECT_EQ(player.col, 2);
    EXPECT_EQ(player.facing, -1);
    EXPECT_EQ(player.action_kind, 0);
    EXPECT_EQ(player.sprite, FAKE_PLAYER_BASE + 12); // standing
    EXPECT_EQ(stones_collected, 2);
    EXPECT_EQ(stones_total, 3);
    EXPECT_EQ(CellAt(4, 2).kind, CELL_CHIP_RIGHT);
    // Both figures count from 0: in a bar of three, the left piece has span 2 and the right piece
    // offset 2.
    EXPECT_EQ(CellAt(2, 2).bar_span, 2);
    EXPECT_EQ(CellAt(4, 2).bar_offset, 2);
}

TEST_F(Undo, RestoreWallsTheBorderAndTamesBadKinds) {
    UndoEntry entry{};
    for (uint8_t& k : entry.kinds) k = CELL_EMPTY;
    // 40 is no cell kind; like the stage loader, the restore makes it an elevator.
    entry.kinds[CellIndex(3, 4)] = 40;
    entry.kinds[CellIndex(2, 2)] = CELL_PLAYER;
    RestoreBoardSnapshot(2, 2, 0, 1, 0, entry.kinds);
    EXPECT_EQ(CellAt(3, 4).kind, CELL_ELEVATOR);
    EXPECT_EQ(CellAt(3, 4).graphic, FAKE_CHIP_BASE + 322);
    // The snapshot has empty cells on the border too, so these walls come from the restore itself.
    for (int32_t c = 0; c < 17; c++) {
        EXPECT_EQ(CellAt(c, 0).kind, CELL_WALL);
        EXPECT_EQ(CellAt(c, 14).kind, CELL_WALL);
    }
    EXPECT_EQ(CellAt(0, 7).kind, CELL_WALL);
    EXPECT_EQ(stones_total, 0);
}

// Builds on the undo fixture's board and empty history, then puts the game in the paused state
// with no input held.
class PauseMenu : public Undo {
  protected:
    void SetUp() override {
        Undo::SetUp();
        LoadFonts(); // resets the cursor slots (the sheets are not needed here)
        input = InputState{};
        scene = SCENE_PLAY;
        play_state = PLAY_PAUSE;
    }
    // One menu frame with these inputs.
    static void Navigate(int32_t dx, int32_t decide) {
        input.dx = dx;
        input.buttons[BUTTON_DECIDE] = decide;
        UpdatePauseMenu(PAUSE_NAVIGATE);
        // Input is cleared after the frame so a press lasts for exactly one update.
        input = InputState{};
    }
};

TEST_F(PauseMenu, ItemsShowWhetherTheirStepIsPossible) {
    PushUndoHistory();
    UpdatePauseMenu(PAUSE_OPEN);
    EXPECT_EQ(pause_shown, 1);
    // Pictures 6000 to 6003 belong to the items undo, redo, restart and quit; 6004 and 6005
    // replace the first two when their step is not possible.
    EXPECT_EQ(pause_picture, 6004); // no older entry
    // A frame without input separates the presses, as when the key is let go.
    Navigate(0, 0);
    Navigate(1, 0);
    EXPECT_EQ(pause_cursor, PAUSE_REDO);
    EXPECT_EQ(pause_picture, 6005); // no newer entry
    Navigate(0, 0);
    Navigate(1, 0);
    EXPECT_EQ(pause_picture, 6002);
    Navigate(0, 0);
    Navigate(1, 0);
    Navigate(0, 0);
    Navigate(1, 0); // clamped at quit
    EXPECT_EQ(pause_cursor, PAUSE_QUIT);
    EXPECT_EQ(pause_picture, 6003);
    UpdatePauseMenu(PAUSE_CLOSE);
    EXPECT_EQ(pause_shown, 0);
}

TEST_F(PauseMenu, UndoAndRedoItemsStepTheHistoryAndStayOpen) {
    PushMarked(0);
    PushMarked(1);
    UpdatePauseMenu(PAUSE_OPEN);
    EXPECT_EQ(pause_picture, 6000);
    Navigate(0, 0);
    Navigate(0, 1);
    EXPECT_EQ(stones_collected, 0);
    // The undo reached the oldest entry, so the item changes its picture at once while the menu
    // stays open.
    EXPECT_EQ(pause_picture, 6004);
    EXPECT_EQ(pause_shown, 1);
    Navigate(1, 0);
    Navigate(0, 1);
    EXPECT_EQ(stones_collected, 1);
    EXPECT_EQ(play_state, PLAY_PAUSE);
}

TEST_F(PauseMenu, RestartWipesToPlayAndQuitLeaves) {
    UpdatePauseMenu(PAUSE_OPEN);
    // Set after opening, because the menu opens on the undo item.
    pause_cursor = PAUSE_RESTART;
    Navigate(0, 0);
    Navigate(0, 1);
    EXPECT_EQ(scene, SCENE_TRANSITION);
    EXPECT_EQ(next_scene, SCENE_PLAY);
    EXPECT_EQ(play_state, PLAY_PAUSE); // the reload comes at the wipe's closed point

    // The restart above left the scene in the transition, so it is put back before the quit item
    // is tried.
    scene = SCENE_PLAY;
    pause_cursor = PAUSE_QUIT;
    Navigate(0, 0);
    Navigate(0, 1);
    EXPECT_EQ(play_state, PLAY_QUIT);
}

} // namespace

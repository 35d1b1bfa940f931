// The character: the carrying rule, resets, the idle animation, the fall pose and the spikes.
#include <gtest/gtest.h>

#include "play/board.h"
#include "play/effects.h"
#include "play/player.h"
#include "shell/sound.h"
#include "tests/play/board_fixture.h"

namespace {

// Checks the character's pictures and flags by calling its functions directly on small boards,
// without the play frame step. Pictures are numbered 12 to a row, so an expected picture is
// written as a row and a column, and Sprite(1, 6) is the base + 18. Column 6 is the carrying
// variant of column 0 in both the standing and the falling row. Several tests plant odd values
// first, to tell a field that is reset from one that is kept.
int32_t Sprite(int32_t row, int32_t column) {
    return FAKE_PLAYER_BASE + 12 * row + column;
}

class Player : public ::testing::Test {
  protected:
    void SetUp() override {
        UseNumberedPictures();
        for (int32_t& request : se_requests) request = 0;
    }
};

TEST_F(Player, CarriesWhatCanFallButNotStonesOrFixtures) {
    struct Case {
        char above;
        int32_t column;
    };
    const Case cases[] = {{'.', 0}, {'o', 0}, {'#', 0}, {'^', 0}, {'E', 0}, {'O', 6}, {'c', 6},
                          {'[', 6}, {'=', 6}, {']', 6}, {'j', 6}, {'(', 6}, {')', 6}, {'B', 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.above);
        const char row1[] = {'#', '#', c.above, '#', '#', 0};
        LoadBoardText({"#####", row1, "##P##"});
        // Written over the loaded cell, so that a lone bar piece is tested with exactly the kind
        // its character stands for.
        CellAt(2, 1).kind = CellKindFromChar(c.above); // bars need no neighbours here
        EXPECT_EQ(GetPlayerPoseColumn(), c.column);
        EXPECT_EQ(GetStandingPicture(), Sprite(1, c.column));
    }
}

TEST_F(Player, ResetsFullyOrOnlyThePose) {
    LoadBoardText({"#####", "#.P.#"});
    player.action_kind = 3;
    player.action_frame = 7;
    player.anim_step = 2;
    player.run_length = 4;
    player.aim_blocked = 1;
    player.punch_combo = 5;
    player.idle_counter = 99;
    player.make_slots[2].x = 40;
    player.make_slots[2].shape = 16;
    // With 1 the action, the aim and the make slots are cleared and the character is put back on
    // its cell, while the combo and the idle counter carry on. With 0, further down, those two go
    // as well and the picture moves off the canvas.
    ResetPlayer(1);
    EXPECT_EQ(player.action_kind + player.action_frame + player.anim_step + player.run_length +
                  player.aim_blocked,
              0);
    EXPECT_EQ(player.make_slots[2].x, -9999);
    EXPECT_EQ(player.make_slots[2].shape, 0);
    EXPECT_EQ(player.make_slots[2].picture, FAKE_MAKE_BASE);
    EXPECT_EQ(player.sprite, Sprite(1, 0));
    EXPECT_EQ(player.col, 2);
    EXPECT_EQ(player.facing, 1);
    EXPECT_EQ(player.punch_combo, 5);
    EXPECT_EQ(player.idle_counter, 99);
    ResetPlayer(0);
    EXPECT_EQ(player.x, -9999);
    EXPECT_EQ(player.col + player.row + player.facing + player.sprite, 0);
    EXPECT_EQ(player.punch_combo + player.idle_counter, 0);
    EXPECT_EQ(player.pose_offset, 6); // set once, at the first load
}

TEST_F(Player, IdleAnimationRisesAndFallsInSpeed) {
    LoadBoardText({"#####", "#.P.#"});
    ResetIdleAnimation();
    struct Shown {
        int32_t frame, column; // -1: the standing picture
    };
    // Standing until 1799, the first idle picture from 1800, steps every 8 frames from 2000,
    // every 2 at the peak (the 125 steps before it end on column 4), and the first return to
    // 1800 at 3608.
    const Shown shown[] = {{1799, -1}, {1800, 0}, {1999, 0}, {2000, 0}, {2007, 0},
                           {2008, 1},  {2016, 2}, {2600, 5}, {2602, 0}};
    // Counts updates across all the entries, so the frames in the table have to stay in rising
    // order.
    int32_t n = 0;
    for (const Shown& s : shown) {
        while (n < s.frame) {
            UpdateIdleAnimation();
            n++;
        }
        // There are six idle pictures, columns 0 to 5. Counting column 0 at frame 2000 as the
        // first step, the 125th shows (125 - 1) % 6 = 4, so frame 2600 shows 5 and frame 2602
        // wraps to 0.
        const int32_t expected = s.column < 0 ? Sprite(1, 0) : Sprite(5, s.column);
        EXPECT_EQ(player.sprite, expected) << s.frame;
    }
    // Starts from update 2602, well past the first time the counter read 1800, so this finds its
    // return on the way down. The bound of 5000 ends the loop if it never comes back.
    while (player.idle_counter != 1800 && n < 5000) {
        UpdateIdleAnimation();
        n++;
    }
    EXPECT_EQ(n, 3608);
    EXPECT_EQ(player.idle_frame, 0);
    EXPECT_EQ(player.sprite, Sprite(5, 0));
}

TEST_F(Player, FallPoseMovesThePictureAndLandsOnSpikesHit) {
    LoadBoardText({"#####", "#.P.#", "#...#", "#.^.#"});
    const int32_t y = player.y;
    SetPlayerFallPose(1, 1, 0, 1);
    // The picture runs ahead of the cell: the row is still 1, but y is already 3 pixels below its
    // resting place.
    EXPECT_EQ(player.y, y + 3);
    EXPECT_EQ(player.sprite, Sprite(4, 6));
    SetPlayerFallPose(0, 2, 1, 0); // onto a floor that still falls
    EXPECT_EQ(player.row, 2);
    EXPECT_EQ(player.y, 16 * 2 + 8);
    EXPECT_EQ(player.sprite, Sprite(4, 0));
    EXPECT_EQ(player_dying, 0);
    // Moved by hand, because the test calls only the pose function and not the fall rule. The
    // spikes are in row 3, directly under this cell.
    player_cell = {2, 2};
    SetPlayerFallPose(1, 2, 0, 0); // landed, over spikes
    EXPECT_EQ(player.sprite, Sprite(1, 6));
    EXPECT_EQ(player_dying, 1);
    EXPECT_EQ(CellAt(2, 2).marked, 1);
    EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_SPIKES);
    EXPECT_EQ(effect_pool[effect_tail].x, player.x - 8);
    EXPECT_EQ(effect_pool[effect_tail].y, player.y);
    EXPECT_EQ(se_requests[SE_SPIKES], 1);
}

TEST_F(Player, SpikesHitEvenWhenThePoolIsFull) {
    LoadBoardText({"#####", "#.P.#", "#.^.#"});
    EXPECT_EQ(CheckSpikesUnderPlayer(), 1);
    EXPECT_EQ(player_dying, 1);
    LoadBoardText({"#####", "#.P.#", "#.^.#"});
    for (int32_t i = 0; i < 222; i++) SpawnEffect(EFFECT_BOMB, 0, 0, EFFECT_LAYER_OVER);
    // Cleared after the pool is filled, since the bombs request sounds of their own.
    for (int32_t& request : se_requests) request = 0;
    // A leftover value, to show that a new hit restarts the blink from 0.
    player.dying_timer = 13;
    EXPECT_EQ(CheckSpikesUnderPlayer(), 1);
    EXPECT_EQ(player_dying, 1);
    EXPECT_EQ(player.dying_timer, 0);
    EXPECT_EQ(CellAt(2, 1).marked, 1);
    // The full pool drops the effect together with its sound, but the death itself must not depend
    // on a free record.
    EXPECT_EQ(se_requests[SE_SPIKES], 0);
    LoadBoardText({"#####", "#.P.#", "#.c.#"});
    EXPECT_EQ(CheckSpikesUnderPlayer(), 0);
    // The hit before this left the flag at 1, so the 0 shows that loading a board clears it, just
    // as it empties the effect pool.
    EXPECT_EQ(player_dying, 0);
    EXPECT_EQ(effect_tail, 0);
}

} // namespace

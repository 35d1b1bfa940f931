// The warp-in, the clear banner, the sweep and the warp-out.
#include <gtest/gtest.h>

#include "play/board.h"
#include "play/effects.h"
#include "play/player.h"
#include "play/stage_clear.h"
#include "shell/sound.h"
#include "tests/play/board_fixture.h"

namespace {

// These tests drive the stage's entry, clear and exit animations by calling their update functions
// once per frame, so a call count stands for a frame number. UpdateStageEntry and
// UpdateStageClearExit return nonzero in their last frame, and ClearRing empties one square ring
// of cells. The results are read from shared globals: the board, the player, the effect pool, the
// sound requests and the banner pieces. The fixture installs numbered pictures and zeroes the
// sound requests, and each test then sets up the board or banner it needs.
class StageClear : public ::testing::Test {
  protected:
    void SetUp() override {
        UseNumberedPictures();
        for (int32_t& request : se_requests) request = 0;
    }
};

int32_t Sprite(int32_t row, int32_t column) {
    // The player's pictures count twelve to a row: row 6, column 0 is FAKE_PLAYER_BASE + 72.
    return FAKE_PLAYER_BASE + 12 * row + column;
}

// A board of empty interior with the character at (col, row) and walls inside the border.
void OpenBoardWithCharacterAt(int32_t col, int32_t row) {
    LoadBoardText({});
    // With walls in the interior, a swept cell shows as a change from CELL_WALL to CELL_EMPTY.
    for (int32_t c = 1; c <= 15; c++)
        for (int32_t r = 1; r <= 13; r++) SetCell(CELL_WALL, c, r);
    // This has to follow the wall loop, which would otherwise overwrite the character.
    SetCell(CELL_PLAYER, col, row);
}

TEST_F(StageClear, WarpInLasts35FramesAndReturnsToItsHeight) {
    LoadBoardText({"#####", "#.P.#", "#####"});
    const int32_t start_y = player.y;
    int32_t highest = start_y;
    for (int32_t frame = 1; frame <= 35; frame++) {
        const int32_t done = UpdateStageEntry();
        if (frame == 1) {
            EXPECT_EQ(effect_pool[1].type, EFFECT_WARP);
            EXPECT_EQ(effect_pool[1].x, player.x - 16);
            EXPECT_EQ(effect_pool[1].y, player.y - 16);
            EXPECT_EQ(se_requests[SE_WARP], 1);
        }
        // A smaller y is higher on the screen, so the highest point is the minimum.
        highest = player.y < highest ? player.y : highest;
        if (frame >= 32 && frame <= 34) {
            EXPECT_EQ(player.sprite, Sprite(6, 0)) << frame;
        }
        ASSERT_EQ(done, frame == 35 ? 1 : 0) << frame;
    }
    EXPECT_EQ(highest, start_y - 16);
    EXPECT_EQ(player.y, start_y);
    EXPECT_EQ(player.sprite, Sprite(1, 0)); // standing
    EXPECT_EQ(player.action_frame, 0);
    EXPECT_EQ(effect_tail, 1); // one warp effect only
}

TEST_F(StageClear, SweepAndWarpOutLastBySixFramesPerRing) {
    // D is the larger of the column and row distances to the farthest interior cell. From (4, 10)
    // that is 11 columns to column 15 against 9 rows to row 1, so the end is frame 6 * 11 + 44 =
    // 110.
    struct Case {
        int32_t col, row, last_frame;
    };
    // The farthest interior cell D rings away: the warp-out starts in frame 6D + 7 and the
    // sequence ends in frame 6D + 44.
    const Case cases[] = {{8, 7, 86}, {1, 1, 128}, {15, 13, 128}, {4, 10, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col * 100 + c.row);
        OpenBoardWithCharacterAt(c.col, c.row);
        const int32_t start_y = player.y;
        int32_t frame = 0;
        int32_t done = 0;
        // The limit turns a sequence that never ends into a failed frame check instead of a hang.
        while (!done && frame < 400) {
            frame++;
            done = UpdateStageClearExit();
            if (frame == c.last_frame - 6) {
                EXPECT_EQ(player.sprite, Sprite(0, 0));
            }
        }
        EXPECT_EQ(frame, c.last_frame);
        EXPECT_EQ(player.y, start_y);
        // The sweep must reach the whole interior, the character's own cell included, and leave
        // the border walled.
        for (int32_t col = 0; col < 17; col++)
            for (int32_t row = 0; row < 15; row++)
                ASSERT_EQ(CellAt(col, row).kind, IsBorderCell(col, row) ? CELL_WALL : CELL_EMPTY);
    }
}

TEST_F(StageClear, RingsEmptyOneFrameInSixAndBlink) {
    OpenBoardWithCharacterAt(8, 7);
    for (int32_t frame = 1; frame <= 19; frame++) {
        // Cleared in each frame, so the sound check below sees this frame's request alone.
        for (int32_t& request : se_requests) request = 0;
        UpdateStageClearExit();
        // Ring k goes in frame 6k + 1: ring 3 (column 11) in frame 19.
        EXPECT_EQ(CellAt(11, 7).kind, frame >= 19 ? CELL_EMPTY : CELL_WALL) << frame;
        EXPECT_EQ(CellAt(10, 7).kind, frame >= 13 ? CELL_EMPTY : CELL_WALL) << frame;
        EXPECT_EQ(se_requests[SE_SWEEP], frame % 6 == 1) << frame;
        // The blink swaps two picture rows: row 11 in odd frames, row 10 in even ones.
        EXPECT_EQ(player.sprite, Sprite(10 + frame % 2, 0)) << frame;
    }
}

TEST_F(StageClear, ClearRingSweepsOnlyTheInterior) {
    LoadBoardText({"#####", "#P..#", "#.E.#"});
    EXPECT_EQ(ClearRing(1, 1, 1), 0); // a corner ring still touches the interior
    EXPECT_EQ(CellAt(2, 2).kind, CELL_EMPTY);
    EXPECT_EQ(CellAt(1, 1).kind, CELL_PLAYER); // radius 1 leaves the centre
    EXPECT_EQ(CellAt(0, 0).kind, CELL_WALL);
    EXPECT_EQ(CellAt(0, 2).kind, CELL_WALL);
    EXPECT_EQ(effect_tail, 3); // (1,2), (2,1), (2,2): already empty cells get the sweep too
    EXPECT_EQ(ClearRing(1, 1, 0), 0);
    EXPECT_EQ(CellAt(1, 1).kind, CELL_EMPTY);
    // From column 1, radius 14 still reaches column 15; radius 15 lands on border column 16 or off
    // the board, so the result is 1, nothing left to sweep.
    EXPECT_EQ(ClearRing(1, 1, 15), 1);
    EXPECT_EQ(ClearRing(1, 1, -1), 1);
    EXPECT_EQ(CellAt(16, 14).kind, CELL_WALL);
}

TEST_F(StageClear, BannerPiecesStartGrowAndSettleInTurn) {
    LoadClearBanner(); // lays out the pieces (the sheet is not needed)
    for (int32_t i = 0; i < BANNER_PICTURE_COUNT; i++) banner_pictures[i] = 5000 + i;
    const int32_t xs[17] = {68,  76,  84,  100, 108, 116, 132, 140, 148,
                            164, 172, 180, 196, 204, 212, 228, 244};
    for (int32_t j = 0; j < 17; j++) {
        EXPECT_EQ(clear_banner[j].x, xs[j]);
        EXPECT_EQ(clear_banner[j].y, 100);
    }
    ResetClearBanner();
    for (int32_t frame = 1; frame <= 60; frame++) {
        UpdateClearBanner();
        for (int32_t j = 0; j < 17; j++) {
            const BannerPiece& piece = clear_banner[j];
            // Piece j starts in frame 8 + j, grows from 14 + j and settles from 20 + j. Piece 2
            // does so in frames 10, 16 and 22.
            const int32_t state = frame >= 20 + j ? 2 : frame >= 14 + j ? 1 : 0;
            ASSERT_EQ(piece.started, frame >= 8 + j ? 1 : 0) << frame << " " << j;
            if (!piece.started) {
                ASSERT_EQ(piece.picture, 5000) << frame;
                continue;
            }
            // The timer does not depend on j, so settled pieces shine together, in frames 18 to 24
            // and 32 to 38.
            const int32_t timer = frame - 8; // the piece timer of this frame
            const bool shine =
                (timer % 46 >= 10 && timer % 46 <= 16) || (timer % 46 >= 24 && timer % 46 <= 30);
            ASSERT_EQ(piece.state, state) << frame << " " << j;
            // Each piece has four pictures after the shared blank 5000. Piece 4 settles in frame
            // 24 while the shine is on, and shows 5000 + 20 + 3 = 5023.
            ASSERT_EQ(piece.picture, 5000 + 4 * (j + 1) + (state == 2 && shine ? 3 : state))
                << frame << " " << j;
        }
    }
}

} // namespace

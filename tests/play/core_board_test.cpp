// The board's cell operations, bar repair and the shared cell animation.
#include <gtest/gtest.h>

#include "play/board.h"
#include "play/board_draw.h"
#include "play/player.h"
#include "tests/play/board_fixture.h"

namespace {

// The board and the character are globals shared by all tests, so each test starts from a reset.
// The numbered pictures let a cell's look be checked by index without loading anything.
class Board : public ::testing::Test {
  protected:
    void SetUp() override {
        UseNumberedPictures();
        ResetBoard();
        ResetPlayer(0);
    }
};

// The number a cell's graphic holds when it shows picture `index`. A cell that was only reset
// holds plain 0, not Chip(0), which is 1000.
int32_t Chip(int32_t index) {
    return FAKE_CHIP_BASE + index;
}

TEST_F(Board, SetCellGivesEveryKindItsLook) {
    struct Case {
        int32_t kind;
        uint8_t stored;
        int32_t anim_base;
        int32_t graphic_index;
        int32_t animated;
    };
    // From the stone on, each kind owns 23 pictures in a row and its base is (kind - 1) * 23: a
    // wall starts at 69, a chip at 115, the elevator at 322. The character shows picture 1 on base
    // 0. Kinds past the elevator, such as 16 and 200, are stored as an elevator.
    const Case cases[] = {
        {CELL_EMPTY, CELL_EMPTY, 0, 0, 0},
        {CELL_PLAYER, CELL_PLAYER, 0, 1, 0},
        {CELL_STONE, CELL_STONE, 23, 23, 1},
        {CELL_COVERED_STONE, CELL_COVERED_STONE, 46, 46, 1},
        {CELL_WALL, CELL_WALL, 69, 69, 0},
        {CELL_SPIKES, CELL_SPIKES, 92, 92, 0},
        {CELL_CHIP, CELL_CHIP, 115, 115, 1},
        {CELL_CHIP_MIDDLE, CELL_CHIP_MIDDLE, 161, 161, 1},
        {CELL_JELLY_RIGHT, CELL_JELLY_RIGHT, 276, 276, 1},
        {CELL_BOMB, CELL_BOMB, 299, 299, 0},
        {CELL_ELEVATOR, CELL_ELEVATOR, 322, 322, 0},
        {16, CELL_ELEVATOR, 322, 322, 0},
        {200, CELL_ELEVATOR, 322, 322, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The same cell takes all the cases in turn, so a look left over from the case before
        // would show.
        SetCell(static_cast<uint8_t>(c.kind), 5, 5);
        const BoardCell& cell = CellAt(5, 5);
        EXPECT_EQ(cell.kind, c.stored);
        EXPECT_EQ(cell.anim_base, c.anim_base);
        EXPECT_EQ(cell.graphic, Chip(c.graphic_index));
        EXPECT_EQ(cell.animated, c.animated);
    }
}

TEST_F(Board, SetCellLeavesPositionFlagsAndBarFieldsAlone) {
    // None of these values is what a reset leaves, so a SetCell that cleared or recomputed one of
    // them would be caught.
    BoardCell& cell = CellAt(4, 3);
    cell.x = 7;
    cell.y = 9;
    cell.marked = 1;
    cell.falling = 1;
    cell.stopping = 1;
    cell.bar_span = 2;
    cell.bar_offset = 1;
    SetCell(CELL_CHIP, 4, 3);
    EXPECT_EQ(cell.x, 7);
    EXPECT_EQ(cell.y, 9);
    EXPECT_EQ(cell.marked, 1);
    EXPECT_EQ(cell.falling, 1);
    EXPECT_EQ(cell.stopping, 1);
    EXPECT_EQ(cell.bar_span, 2);
    EXPECT_EQ(cell.bar_offset, 1);
}

TEST_F(Board, SetCellPlacesTheCharacterFacingTheMiddle) {
    SetCell(CELL_PLAYER, 7, 4);
    // The character stands in the middle of its cell: x is 24 + 16 * 7 + 8 = 144 and y is 16 * 4 +
    // 8 = 72. Up to column 7 it faces right, from column 8 on left.
    EXPECT_EQ(player.x, 144);
    EXPECT_EQ(player.y, 72);
    EXPECT_EQ(player.facing, 1);
    EXPECT_EQ(player.sprite, FAKE_PLAYER_BASE);
    SetCell(CELL_PLAYER, 8, 6);
    EXPECT_EQ(player.x, 160);
    EXPECT_EQ(player.facing, -1);
    EXPECT_EQ(player.col, 8);
    EXPECT_EQ(player.row, 6);
    EXPECT_EQ(player_cell.col, 8);
    EXPECT_EQ(player_cell.row, 6);
    // The first cell is not touched: both hold the character now.
    EXPECT_EQ(CellAt(7, 4).kind, CELL_PLAYER);
}

TEST_F(Board, SetCellCountsEveryStoneItWrites) {
    SetCell(CELL_STONE, 3, 3);
    SetCell(CELL_STONE, 3, 3);
    SetCell(CELL_COVERED_STONE, 4, 3);
    SetCell(CELL_EMPTY, 3, 3); // overwriting never subtracts
    // Two writes to one cell and one covered stone: the total counts writes, not the stones now on
    // the board, so a level has to be filled from a reset with one write per cell.
    EXPECT_EQ(stones_total, 3);
}

TEST_F(Board, MovePlayerCellMovesOnlyTheBoardCell) {
    // The target holds a stone and is given flags, a bar span and a shifted y, to show what the
    // move overwrites and what it keeps.
    LoadBoardText({"#######", "#P.o..#"});
    BoardCell& target = CellAt(3, 1);
    target.marked = 1;
    target.falling = 1;
    target.bar_span = 1;
    target.y = 20;
    CellAt(1, 1).y = 11;
    const int32_t player_x = player.x;
    MovePlayerCell(3, 1);
    EXPECT_EQ(target.kind, CELL_PLAYER);
    EXPECT_EQ(target.graphic, Chip(1));
    EXPECT_EQ(target.marked, 0);
    EXPECT_EQ(target.falling, 0);
    EXPECT_EQ(target.bar_span, 0);
    // Each cell keeps its own y, the one left as well as the one entered: the move changes
    // contents, not positions.
    EXPECT_EQ(target.y, 20);
    EXPECT_EQ(CellAt(1, 1).kind, CELL_EMPTY);
    EXPECT_EQ(CellAt(1, 1).graphic, Chip(0));
    EXPECT_EQ(CellAt(1, 1).y, 11);
    EXPECT_EQ(player_cell.col, 3);
    EXPECT_EQ(player.x, player_x); // the caller moves the character itself
    EXPECT_EQ(player.col, 1);
}

TEST_F(Board, OffsetCellYShiftsAndShowsTheMovingPicture) {
    struct Case {
        int32_t direction, picture_only, dy, frame;
    };
    // Direction -1 moves the cell up 2 pixels and shows the picture after the base, 1 moves it
    // down 2 and shows the second after it, and 0 restores the base picture. With picture_only set
    // the picture changes but y stays at 16 * 8 = 128.
    const Case cases[] = {{-1, 0, -2, 1}, {1, 0, 2, 2}, {0, 0, 0, 0}, {-1, 1, 0, 1}, {1, 1, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction * 10 + c.picture_only);
        ResetBoard();
        SetCell(CELL_ELEVATOR, 5, 8);
        OffsetCellY(5, 8, c.direction, c.picture_only);
        const BoardCell& cell = CellAt(5, 8);
        EXPECT_EQ(cell.y, 128 + c.dy);
        EXPECT_EQ(cell.graphic, Chip(322 + c.frame));
        EXPECT_EQ(cell.anim_base, 322);
        // The cell stays out of the shared animation, which would otherwise replace the moving
        // picture.
        EXPECT_EQ(cell.animated, 0);
    }
}

TEST_F(Board, RideUpLeavesTheElevatorInTheCharactersFormerCell) {
    LoadBoardText({"#####", "#...#", "#.P.#", "#.E.#", "#...#"});
    // Seven shifts of 2 pixels bring the elevator from y 48 to 34, one short of the next cell.
    // Settling writes it into that cell at its home y of 32 and puts the old cell back at 48.
    for (int i = 0; i < 7; i++) OffsetCellY(2, 3, -1, 0);
    // Has to come before SettleElevator: the move empties the cell the character leaves, which is
    // where the elevator is then written.
    MovePlayerCell(2, 1);
    SettleElevator(2, 3, -1);
    EXPECT_EQ(CellAt(2, 1).kind, CELL_PLAYER);
    EXPECT_EQ(CellAt(2, 2).kind, CELL_ELEVATOR);
    EXPECT_EQ(CellAt(2, 2).graphic, Chip(322));
    EXPECT_EQ(CellAt(2, 2).y, 32);
    EXPECT_EQ(CellAt(2, 3).kind, CELL_EMPTY);
    EXPECT_EQ(CellAt(2, 3).y, 48); // back home
}

TEST_F(Board, SetMadeChipWritesTheRunInItsStillLook) {
    CellAt(3, 5).marked = 1;
    CellAt(3, 5).x = 1;
    // The span is the number of pieces less one, so four pieces have span 3 and offsets 0 to 3:
    // offset 0 is the left end, offset 3 the right end, those between are middles. Span 0 gives a
    // single chip.
    for (int32_t offset = 0; offset < 4; offset++) SetMadeChip(3 + offset, 5, 3, offset);
    SetMadeChip(9, 5, 0, 0);
    const uint8_t kinds[] = {CELL_CHIP_LEFT, CELL_CHIP_MIDDLE, CELL_CHIP_MIDDLE, CELL_CHIP_RIGHT};
    for (int32_t offset = 0; offset < 4; offset++) {
        const BoardCell& cell = CellAt(3 + offset, 5);
        EXPECT_EQ(cell.kind, kinds[offset]);
        // The still look is the last of the kind's 23 pictures, one before the next kind's base;
        // for a single chip that is 6 * 23 - 1 = 137.
        EXPECT_EQ(cell.anim_base, cell.kind * 23 - 1);
        EXPECT_EQ(cell.graphic, Chip(cell.kind * 23 - 1));
        EXPECT_EQ(cell.animated, 0);
        EXPECT_EQ(cell.bar_span, 3);
        EXPECT_EQ(cell.bar_offset, offset);
    }
    EXPECT_EQ(CellAt(3, 5).marked, 1);
    EXPECT_EQ(CellAt(3, 5).x, 1);
    EXPECT_EQ(CellAt(9, 5).kind, CELL_CHIP);
    EXPECT_EQ(CellAt(9, 5).bar_span, 0);
}

TEST_F(Board, MoveCellCarriesContentsAndEmptiesTheSource) {
    LoadBoardText({"######", "#[=].#", "#....#"});
    BoardCell& from = CellAt(2, 1);
    from.marked = 1;
    from.falling = 1;
    from.stopping = 1;
    from.y = 16;
    CellAt(2, 2).y = 99;
    const int32_t graphic = from.graphic;
    // Takes the bar's middle piece from row 1 to row 2 of column 2. It keeps span 2 and offset 1
    // although its neighbours stay behind, so the move does not repair bars.
    MoveCell(2, 2, 1, 2);
    const BoardCell& to = CellAt(2, 2);
    EXPECT_EQ(to.kind, CELL_CHIP_MIDDLE);
    EXPECT_EQ(to.graphic, graphic);
    EXPECT_EQ(to.animated, 1);
    EXPECT_EQ(to.marked, 1);
    EXPECT_EQ(to.falling, 1);
    EXPECT_EQ(to.stopping, 1);
    EXPECT_EQ(to.bar_span, 2);
    EXPECT_EQ(to.bar_offset, 1);
    EXPECT_EQ(to.y, 99); // positions stay with their cells
    EXPECT_EQ(from.kind, CELL_EMPTY);
    EXPECT_EQ(from.graphic, Chip(0));
    EXPECT_EQ(from.marked + from.falling + from.stopping + from.bar_span + from.bar_offset, 0);
}

TEST_F(Board, ReshapeBarsRepairsWhatLostPieces) {
    struct Case {
        const char* before;
        const char* after;
    };
    // What is left of a bar is cut into runs of one family, chip or jelly, that follow each other
    // as left, middle, right. A run of two or more gets new ends, a single piece becomes a lone
    // chip or jelly, and touching whole bars are not joined.
    const Case cases[] = {
        {"#.[.=]..#", "#.c.[]..#"}, // the second piece of four vanished
        {"#.[=.]..#", "#.[].c..#"}, // the third vanished
        {"#..=....#", "#..c....#"}, // a lone middle
        {"#.(.....#", "#.j.....#"}, // a jelly bar that lost its right end
        {"#.[-)...#", "#.c()...#"}, // a chip end beside a jelly middle
        {"#.]=[...#", "#.ccc...#"}, // pieces in the wrong order
        {"#[==][]c#", "#[==][]c#"}, // whole bars stay whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // LoadBoardText ends with ReshapeBars, so the repair is already done when the text is read
        // back.
        LoadBoardText({"#########", c.before});
        EXPECT_EQ(BoardText(9, 2), std::string("#########\n") + c.after + "\n");
    }
}

TEST_F(Board, ReshapeBarsRevivesTheAnimationOfRepairedPieces) {
    // A freshly made bar shows its still look; losing a piece must not leave the rest frozen.
    LoadBoardText({"#######", "#.....#"});
    // Span 1 at offset 0 is the left end of a two-piece bar whose right end is never placed, so
    // the repair finds it alone.
    SetMadeChip(2, 1, 1, 0);
    ReshapeBars();
    const BoardCell& cell = CellAt(2, 1);
    EXPECT_EQ(cell.kind, CELL_CHIP);
    EXPECT_EQ(cell.anim_base, 5 * 23);
    EXPECT_EQ(cell.graphic, Chip(5 * 23));
    EXPECT_EQ(cell.animated, 1);
}

TEST_F(Board, ComputeBarSpansGivesEveryPieceItsPlace) {
    // The spans are filled by loading alone; ComputeBarSpans is called directly only for the stale
    // values further down.
    LoadBoardText({"#########", "#.[==].c#", "#.()....#"});
    const int32_t offsets[] = {0, 1, 2, 3};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(CellAt(2 + i, 1).bar_span, 3);
        EXPECT_EQ(CellAt(2 + i, 1).bar_offset, offsets[i]);
    }
    EXPECT_EQ(CellAt(2, 2).bar_span, 1);
    EXPECT_EQ(CellAt(3, 2).bar_offset, 1);
    for (int32_t c : {1, 6, 7}) EXPECT_EQ(CellAt(c, 1).bar_span + CellAt(c, 1).bar_offset, 0) << c;

    // A board without bars clears stale values everywhere.
    LoadBoardText({"#####", "#.c.#"});
    // One stale value sits on a single chip and one on an empty cell: both kinds of cell must be
    // cleared, not just pieces of bars.
    CellAt(2, 1).bar_span = 4;
    CellAt(3, 1).bar_offset = 2;
    ComputeBarSpans();
    for (const BoardCell& cell : board_cells) EXPECT_EQ(cell.bar_span + cell.bar_offset, 0);
}

TEST_F(Board, CellsAnimateTogetherInA44FrameCycle) {
    LoadBoardText({"##########", "#oOcj.^BE#", "#P#......#"});
    SetStillLook(3, 1); // a marked chip holds its still picture
    const int32_t stone_base = CellAt(1, 1).anim_base;
    // Calls 1-2 show frame 0, 3-4 frame 1, ..., 43-44 frame 21, 45 frame 0 again.
    for (int32_t call = 1; call <= 45; call++) {
        AnimateBoardCells();
        // Each picture lasts two calls and the cycle uses pictures 0 to 21 of a kind's 23. Picture
        // 22 is the still look and never appears in it.
        const int32_t frame = ((call - 1) % 44) / 2;
        ASSERT_EQ(CellAt(1, 1).graphic, Chip(stone_base + frame)) << call;
        ASSERT_EQ(CellAt(2, 1).graphic, Chip(CellAt(2, 1).anim_base + frame)) << call;
        ASSERT_EQ(CellAt(4, 1).graphic, Chip(CellAt(4, 1).anim_base + frame)) << call;
        struct Still {
            int32_t col, row, index;
        };
        // The chip at column 3 is held at 137 by its still look; the other cells here are of kinds
        // that do not animate and keep the picture SetCell gave them.
        const Still stills[] = {{3, 1, 6 * 23 - 1}, {5, 1, 0}, {6, 1, 92}, {7, 1, 299},
                                {8, 1, 322},        {1, 2, 1}, {2, 2, 69}};
        for (const Still& s : stills)
            ASSERT_EQ(CellAt(s.col, s.row).graphic, Chip(s.index)) << call << " " << s.col;
    }
}

TEST_F(Board, ResetBoardClearsTheBoardAndWhatIsKeptBesideIt) {
    LoadBoardText({"#####", "#Po.#"});
    // Every value set here differs from its reset state, so the checks below cannot pass by
    // chance.
    CellAt(2, 1).y = 3;
    stones_collected = 1;
    player_dying = 1;
    player_broken = 1;
    cell_anim_counter = 17;
    ResetBoard();
    EXPECT_EQ(stones_total, 0);
    EXPECT_EQ(stones_collected, 0);
    EXPECT_EQ(player_cell.col, 0);
    EXPECT_EQ(player_dying, 0);
    EXPECT_EQ(player_broken, 0);
    EXPECT_EQ(cell_anim_counter, 0);
    for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
        for (int32_t r = 0; r < BOARD_ROWS; r++) {
            const BoardCell& cell = CellAt(c, r);
            ASSERT_EQ(cell.kind, CELL_EMPTY);
            // A reset writes no picture, not even the empty cell's, so cells have to go through
            // SetCell before their graphic means anything.
            ASSERT_EQ(cell.graphic, 0);
            ASSERT_EQ(cell.x, 24 + 16 * c);
            ASSERT_EQ(cell.y, 16 * r);
        }
    }
}

} // namespace

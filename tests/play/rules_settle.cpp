// Whole settlings through the play loop: falls, breaks, bombs and deaths until play waits
// for input again.
#include "tests/play/rules_fixture.h"

namespace {

struct SettleCase {
    const char* name;
    Rows before;
    Rows after;
    Sounds sounds;
    // PLAY_CLEAR when the last stone was taken, otherwise PLAY_IDLE, even where the character has
    // broken.
    int32_t state; // where play ends up
    int32_t broken;
    int32_t collected;
};

// Distances decide these results. In the bar case the bar drops from row 1 to row 3, where its
// middle hits the wall below and breaks; the two ends then fall on to row 6 and break there. In
// the chain case the last chip is three columns from the first bomb's landing place but next to
// the second bomb, so its loss shows that the second one went off too.
const SettleCase settle_cases[] = {
    {"chip two rows onto a chip: both break",
     {"#####", "#.c.#", "#...#", "#...#", "#.c.#", "#####"},
     {"#####", "#...#", "#...#", "#...#", "#...#", "#####"},
     {SE_CHIP_HIT, SE_CHIP_BREAK},
     PLAY_IDLE,
     0,
     0},
    {"covered stone two rows onto a wall opens",
     {"#####", "#.O.#", "#...#", "#...#", "#o..#", "#####"},
     {"#####", "#...#", "#...#", "#...#", "#oo.#", "#####"},
     {SE_CHIP_HIT, SE_CHIP_BREAK},
     PLAY_IDLE,
     0,
     0},
    {"what rested on a broken chip falls next",
     {"#####", "#.o.#", "#.c.#", "#...#", "#...#", "#o..#", "#####"},
     {"#####", "#...#", "#...#", "#...#", "#...#", "#oo.#", "#####"},
     {SE_CHIP_HIT, SE_CHIP_BREAK},
     PLAY_IDLE,
     0,
     0},
    {"bomb two rows onto a wall blows up what is near",
     {"#######", "#..B..#", "#.....#", "#.....#", "#.c#j.#", "#######"},
     {"#######", "#.....#", "#.....#", "#.....#", "#..#..#", "#######"},
     {SE_CHIP_HIT, SE_BOMB},
     PLAY_IDLE,
     0,
     0},
    {"bomb blast chains to a bomb two cells away",
     {"########", "#..B...#", "#......#", "#....B.#", "#..#.#c#", "########"},
     {"########", "#......#", "#......#", "#......#", "#..#.#.#", "########"},
     {SE_CHIP_HIT, SE_BOMB},
     PLAY_IDLE,
     0,
     0},
    {"bomb blast kills the character, which breaks after the blink",
     {"#######", "#..B..#", "#.....#", "#.....#", "#.P#..#", "#######"},
     {"#######", "#.....#", "#.....#", "#.....#", "#..#..#", "#######"},
     {SE_CHIP_HIT, SE_BOMB, SE_PLAYER_BREAK},
     PLAY_IDLE,
     1,
     0},
    {"character falls onto spikes and breaks",
     {"#####", "#.P.#", "#...#", "#.^o#", "#####"},
     {"#####", "#...#", "#...#", "#.^o#", "#####"},
     {SE_SPIKES, SE_PLAYER_BREAK},
     PLAY_IDLE,
     1,
     0},
    {"middle of a falling bar breaks, the ends fall on and break",
     {"#######", "#.[=].#", "#.....#", "#.....#", "#..#..#", "#.....#", "#.....#", "#######"},
     {"#######", "#.....#", "#.....#", "#.....#", "#..#..#", "#.....#", "#.....#", "#######"},
     {SE_CHIP_HIT, SE_CHIP_BREAK},
     PLAY_IDLE,
     0,
     0},
    {"last stone taken in a fall clears the stage",
     {"#####", "#cP.#", "#.o.#", "#.#.#", "#####"},
     {"#####", "#...#", "#cP.#", "#.#.#", "#####"},
     {SE_STONE},
     PLAY_CLEAR,
     0,
     1},
};

class RulesSettle : public testing::TestWithParam<SettleCase> {};

TEST_P(RulesSettle, SettlesToWaiting) {
    const SettleCase& sc = GetParam();
    StartRuleBoard(sc.before);
    // Starts the fall check without any input, so the hanging pieces drop from the very first
    // frame.
    play_state = PLAY_FIND_FALLS;
    // A negative result would mean that play did not come to rest, so the checks below would be
    // looking at an unfinished board.
    EXPECT_GT(RunUntilStill(), 0);
    int32_t rows = static_cast<int32_t>(sc.before.size());
    int32_t cols = static_cast<int32_t>(std::strlen(sc.before[0]));
    EXPECT_EQ(BoardText(cols, rows), Lines(sc.after));
    EXPECT_EQ(RequestedSounds(), Sorted(sc.sounds));
    // Clearing stops play before another fall check. In the last case the chip has dropped one row
    // with the character and is left over an open cell at column 1, row 3.
    EXPECT_EQ(play_state, sc.state);
    EXPECT_EQ(player_broken, sc.broken);
    // Dying is a passing state: even in the cases that end with a broken character it must be over
    // by now.
    EXPECT_EQ(player_dying, 0);
    EXPECT_EQ(stones_collected, sc.collected);
    // Marks belong to cells that are about to break, so one left behind would mean a break that
    // was not carried out.
    EXPECT_EQ(MarkedCells(), Cells{});
    if (sc.state == PLAY_IDLE) {
        EXPECT_EQ(step_frame, 0);
        EXPECT_EQ(moved_count, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesSettle, testing::ValuesIn(settle_cases), CaseName<SettleCase>);

} // namespace

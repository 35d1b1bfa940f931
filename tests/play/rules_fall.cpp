// Gravity: which cells fall, how they land, what a landing marks and which sounds it asks for.
#include "tests/play/rules_fixture.h"

#include <algorithm>
#include <cctype>

#include "play/bombs.h"
#include "play/elevator.h"
#include "play/punch.h"
#include "play/slide.h"
#include "play/walk.h"

namespace {

// Taking the array by reference lets N follow the table, so entries added later are counted too.
template <size_t N> constexpr int32_t Sum(const int32_t (&steps)[N]) {
    int32_t total = 0;
    for (int32_t s : steps) total += s;
    return total;
}

// A cell is 16 pixels wide and high. Each table must add up to that, or a mover would jump when it
// changes cell and snaps to its home position. Lengthening one step means shortening another.
TEST(RulesFrameTables, PixelStepsCoverOneCell) {
    EXPECT_EQ(Sum(fall_cell_pixels), 16);
    EXPECT_EQ(Sum(fall_player_pixels), 16);
    EXPECT_EQ(Sum(slide_cell_pixels), 16);
    // The last walking step is kept outside the table, so the sum starts with it.
    int32_t walk = WALK_END_PIXELS;
    for (const WalkFrame& f : walk_frames) walk += f.dx;
    EXPECT_EQ(walk, 16);
    int32_t climb_x = 0;
    int32_t climb_y = 0;
    for (const ClimbFrame& f : climb_frames) {
        climb_x += f.dx;
        climb_y += f.dy;
    }
    EXPECT_EQ(climb_x, 16);
    // Y grows downward, so climbing one row adds up to -16.
    EXPECT_EQ(climb_y, -16);
    EXPECT_EQ(RIDE_STEP_PIXELS * (RIDE_FRAMES - 1) + RIDE_STEP_PIXELS, 16);
    int32_t jump = 0;
    int32_t peak = 0;
    for (const BigPunchFrame& f : big_punch_frames) {
        jump += f.dy;
        // Upward steps are negative, so the highest point of the jump is the smallest running sum.
        // The jump must rise one full cell and come back to where it began.
        if (jump < peak) peak = jump;
    }
    EXPECT_EQ(jump, 0);
    EXPECT_EQ(peak, -16);
}

// A board before and after one whole fall, with everything the fall leaves behind.
struct FallCase {
    const char* name;
    Rows before;
    Rows after;
    // Pairs of column and row, listed row by row and then by column, because they are compared
    // directly with what MarkedCells collects.
    Cells marked;
    // May be listed in any order, since the test sorts them. A sound asked for several times in
    // one fall appears once.
    Sounds sounds;
    int32_t result; // -1: nothing falls
    // Compared with stones_collected. Taking the last stone on the board ends the run with
    // FALL_CLEARED, so cases that collect but should settle hold a second stone.
    int32_t collected;
    int32_t dying;
    int32_t hit_first; // the character was hit before the fall
};

// A drop of one row marks nothing in these cases unless spikes are involved, while a drop of two
// or more can mark the faller, the cell it lands on, or both. Stones never mark themselves, and
// jelly on either side of the landing prevents marks. A bar is marked piece by piece: when its
// middle meets a wall, the ends beside it stay unmarked.
const FallCase fall_cases[] = {
    {"chip one row onto wall",
     {"#####", "#.c.#", "#...#", "#####"},
     {"#####", "#...#", "#.c.#", "#####"},
     {},
     {SE_CHIP_HIT},
     FALL_SETTLED,
     0,
     0,
     0},
    {"chip two rows onto wall marks only the chip",
     {"#####", "#.c.#", "#...#", "#...#", "#####"},
     {"#####", "#...#", "#...#", "#.c.#", "#####"},
     {{2, 3}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"stone one row onto chip",
     {"#####", "#.o.#", "#...#", "#.c.#", "#####"},
     {"#####", "#...#", "#.o.#", "#.c.#", "#####"},
     {},
     {SE_CHIP_HIT},
     FALL_SETTLED,
     0,
     0,
     0},
    {"stone two rows onto chip marks the chip",
     {"#####", "#.o.#", "#...#", "#...#", "#.c.#", "#####"},
     {"#####", "#...#", "#...#", "#.o.#", "#.c.#", "#####"},
     {{2, 4}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"stone two rows onto stone marks nothing",
     {"#####", "#.o.#", "#...#", "#...#", "#.o.#", "#####"},
     {"#####", "#...#", "#...#", "#.o.#", "#.o.#", "#####"},
     {},
     {SE_CHIP_HIT},
     FALL_SETTLED,
     0,
     0,
     0},
    {"covered stone two rows onto bomb marks both",
     {"#####", "#.O.#", "#...#", "#...#", "#.B.#", "#####"},
     {"#####", "#...#", "#...#", "#.O.#", "#.B.#", "#####"},
     {{2, 3}, {2, 4}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"bomb two rows onto elevator marks the bomb",
     {"#####", "#.B.#", "#...#", "#...#", "#.E.#", "#####"},
     {"#####", "#...#", "#...#", "#.B.#", "#.E.#", "#####"},
     {{2, 3}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"chip two rows onto jelly marks nothing",
     {"#####", "#.c.#", "#...#", "#...#", "#.j.#", "#####"},
     {"#####", "#...#", "#...#", "#.c.#", "#.j.#", "#####"},
     {},
     {SE_JELLY},
     FALL_SETTLED,
     0,
     0,
     0},
    {"jelly two rows onto chip marks nothing",
     {"#####", "#.j.#", "#...#", "#...#", "#.c.#", "#####"},
     {"#####", "#...#", "#...#", "#.j.#", "#.c.#", "#####"},
     {},
     {SE_JELLY},
     FALL_SETTLED,
     0,
     0,
     0},
    {"two stacked chips three rows: the upper one stops on the lower",
     {"#####", "#.c.#", "#.c.#", "#...#", "#...#", "#...#", "#####"},
     {"#####", "#...#", "#...#", "#...#", "#.c.#", "#.c.#", "#####"},
     {{2, 5}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"two stacks land in the same frame: each upper chip stops on its own lower one",
     {"#####", "#c.c#", "#c.c#", "#...#", "#...#", "#...#", "#####"},
     {"#####", "#...#", "#...#", "#...#", "#c.c#", "#c.c#", "#####"},
     {{1, 5}, {3, 5}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"bar with one piece over a wall does not fall",
     {"######", "#.[].#", "#..#.#", "######"},
     {"######", "#.[].#", "#..#.#", "######"},
     {},
     {},
     -1,
     0,
     0,
     0},
    {"bar over empty cells falls whole",
     {"#######", "#.[=].#", "#.....#", "#######"},
     {"#######", "#.....#", "#.[=].#", "#######"},
     {},
     {SE_CHIP_HIT},
     FALL_SETTLED,
     0,
     0,
     0},
    {"bar whose middle meets a wall stops whole, only the middle marked",
     {"#######", "#.[=].#", "#.....#", "#.....#", "#..#..#", "#.....#", "#######"},
     {"#######", "#.....#", "#.....#", "#.[=].#", "#..#..#", "#.....#", "#######"},
     {{3, 3}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"chip resting on a falling bar stops with it",
     {"#######", "#..c..#", "#.[=].#", "#.....#", "#.....#", "#######"},
     {"#######", "#.....#", "#.....#", "#..c..#", "#.[=].#", "#######"},
     {{2, 4}, {3, 4}, {4, 4}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     0,
     0},
    {"character falls one row and lands",
     {"#####", "#.P.#", "#...#", "#####"},
     {"#####", "#...#", "#.P.#", "#####"},
     {},
     {SE_LAND},
     FALL_SETTLED,
     0,
     0,
     0},
    {"character falls two rows onto a chip and marks nothing",
     {"#####", "#.P.#", "#...#", "#...#", "#.c.#", "#####"},
     {"#####", "#...#", "#...#", "#.P.#", "#.c.#", "#####"},
     {},
     {SE_LAND},
     FALL_SETTLED,
     0,
     0,
     0},
    {"character lands on jelly",
     {"#####", "#.P.#", "#...#", "#.j.#", "#####"},
     {"#####", "#...#", "#.P.#", "#.j.#", "#####"},
     {},
     {SE_JELLY},
     FALL_SETTLED,
     0,
     0,
     0},
    {"stone falls into a standing character and is collected",
     {"#####", "#.o.#", "#.Po#", "#####"},
     {"#####", "#...#", "#.Po#", "#####"},
     {},
     {SE_LAND, SE_STONE},
     FALL_SETTLED,
     1,
     0,
     0},
    {"character falls into a stone and collects it",
     {"#####", "#.P.#", "#...#", "#oo.#", "#####"},
     {"#####", "#...#", "#...#", "#oP.#", "#####"},
     {},
     {SE_LAND, SE_STONE},
     FALL_SETTLED,
     1,
     0,
     0},
    {"character rides a falling stone down, then takes it",
     {"#####", "#.P.#", "#.o.#", "#o..#", "#####"},
     {"#####", "#...#", "#...#", "#oP.#", "#####"},
     {},
     {SE_LAND, SE_STONE, SE_CHIP_HIT},
     FALL_SETTLED,
     1,
     0,
     0},
    {"last stone taken while a chip still falls clears at once",
     {"#####", "#cP.#", "#.o.#", "#.#.#", "#####"},
     {"#####", "#...#", "#cP.#", "#.#.#", "#####"},
     {},
     {SE_STONE},
     FALL_CLEARED,
     1,
     0,
     0},
    {"last stone taken over spikes clears and ends the dying",
     {"#####", "#.P.#", "#.o.#", "#.^.#", "#####"},
     {"#####", "#...#", "#.P.#", "#.^.#", "#####"},
     {{2, 2}},
     {SE_STONE},
     FALL_CLEARED,
     1,
     0,
     0},
    {"character falls onto spikes: hit, marked, no landing sound",
     {"#####", "#.P.#", "#...#", "#.^.#", "#####"},
     {"#####", "#...#", "#.P.#", "#.^.#", "#####"},
     {{2, 2}},
     {SE_SPIKES},
     FALL_MARKED,
     0,
     1,
     0},
    {"stone two rows onto a dying character is not collected and marks it",
     {"#####", "#.o.#", "#...#", "#...#", "#.P.#", "#####"},
     {"#####", "#...#", "#...#", "#.o.#", "#.P.#", "#####"},
     {{2, 4}},
     {SE_CHIP_HIT},
     FALL_MARKED,
     0,
     1,
     1},
    {"stone on a dying character stays on it",
     {"#####", "#.o.#", "#.P.#", "#####"},
     {"#####", "#.o.#", "#.P.#", "#####"},
     {{2, 2}},
     {},
     -1,
     0,
     1,
     1},
};

class RulesFall : public testing::TestWithParam<FallCase> {};

// Drives the fall directly, without UpdatePlay: FindFallingCells picks the cells that fall, then
// UpdateFall is called until it reports something other than FALL_GOING.
TEST_P(RulesFall, RunsToRest) {
    const FallCase& fc = GetParam();
    StartRuleBoard(fc.before);
    // Must come before the search for falls, so the stone meets a character who is already dying.
    // It then rests on the character instead of being collected.
    if (fc.hit_first) MarkPlayerHit();
    // Stays -1 when nothing falls, which is what the table expects for such boards.
    int32_t result = -1;
    if (FindFallingCells()) {
        // The cap turns a fall that never ends into a failed result check instead of a hanging
        // test.
        for (int32_t calls = 0; calls < 600; calls++) {
            result = UpdateFall();
            if (result != FALL_GOING) break;
        }
    }
    int32_t rows = static_cast<int32_t>(fc.before.size());
    // The width comes from the first row, so all rows of a case need the same length for the texts
    // to match.
    int32_t cols = static_cast<int32_t>(std::strlen(fc.before[0]));
    EXPECT_EQ(BoardText(cols, rows), Lines(fc.after));
    EXPECT_EQ(result, fc.result);
    EXPECT_EQ(MarkedCells(), fc.marked);
    EXPECT_EQ(RequestedSounds(), Sorted(fc.sounds));
    EXPECT_EQ(stones_collected, fc.collected);
    EXPECT_EQ(player_dying, fc.dying);
    // Taking the last stone ends the run in the middle of a fall. Other cells may still be on
    // their way, so the step counter, the moved cells and the falling flags are checked just for
    // the other results.
    if (result != FALL_CLEARED) {
        EXPECT_EQ(step_frame, 0);
        EXPECT_EQ(moved_count, 0);
    }
    for (const BoardCell& cell : board_cells) {
        // Unlike the falling flag, this one must be back to zero even when the stage is cleared.
        EXPECT_EQ(cell.stopping, 0);
        if (result != FALL_CLEARED) {
            EXPECT_EQ(cell.falling, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesFall, testing::ValuesIn(fall_cases), CaseName<FallCase>);

// A chip and a stone dropped one and two rows onto every kind of floor. The marks name the
// faller (D) and the floor (F); a jelly floor takes the hardness out of every landing.
struct FloorCase {
    const char* floor; // the floor row's cells from column 2
    // Holds for the drop of two rows; a drop of one row must mark nothing. An empty text means no
    // marks, and a null pointer skips the faller for this floor at both heights.
    const char* chip_two_marks;
    const char* stone_two_marks;
    // The same for both fallers and both heights, as the landing sound depends here on the floor
    // alone.
    int32_t sound;
};

// Chips, bars, bombs and covered stones are marked by whatever lands on them from two rows up.
// Walls, stones, spikes, elevators and the character stay unmarked, though a chip landing on them
// is marked itself.
const FloorCase floor_cases[] = {
    {"#", "D", "", SE_CHIP_HIT}, {"o", "D", "", SE_CHIP_HIT},      {"O", "DF", "F", SE_CHIP_HIT},
    {"^", "D", "", SE_CHIP_HIT}, {"c", "DF", "F", SE_CHIP_HIT},    {"[]", "DF", "F", SE_CHIP_HIT},
    {"j", "", "", SE_JELLY},     {"B", "DF", "F", SE_CHIP_HIT},    {"E", "D", "", SE_CHIP_HIT},
    {"(-)", "", "", SE_JELLY},   {"P", "D", nullptr, SE_CHIP_HIT},
};

// Builds a small board for each floor, faller and height. Eleven floors with four drops each, less
// the two of a stone onto the character, make 42 boards.
TEST(RulesLanding, OneAndTwoRowsOntoEachKind) {
    for (const FloorCase& fc : floor_cases) {
        for (char faller : {'c', 'o'}) {
            for (int32_t rows : {1, 2}) {
                const char* expected = faller == 'c' ? fc.chip_two_marks : fc.stone_two_marks;
                if (expected == nullptr) continue; // a stone falls into the character instead
                SCOPED_TRACE(std::string(1, faller) + " falls " + std::to_string(rows) +
                             " rows onto " + fc.floor);
                // The board keeps plain character pointers, so these strings must outlive it, and
                // the floor text must be complete before its pointer is taken.
                std::string top = std::string("#.") + faller + "..#";
                std::string floor = std::string("#.") + fc.floor;
                // Pads the row to six characters: "#.[]" gets one dot and the wall, "#.(-)" just
                // the wall. A floor text longer than three cells would make the subtraction wrap
                // around.
                floor += std::string(5 - floor.size(), '.') + "#";
                Rows board = {"######", top.c_str(), "#....#"};
                if (rows == 2) board.push_back("#....#");
                // No wall row is needed below the floor, because StartRuleBoard fills the rows
                // left out with walls, and these hold the floor up.
                board.push_back(floor.c_str());
                StartRuleBoard(board);
                // The faller starts in row 1 with one or two empty rows under it, so the floor is
                // row 3 or row 4.
                const int32_t floor_row = rows + 2;
                ASSERT_EQ(FindFallingCells(), 1);
                int32_t result = FALL_GOING;
                // A row takes six calls, so two rows need 12 and the limit of 100 is reached only
                // by a fall that does not end.
                for (int32_t call = 0; call < 100 && result == FALL_GOING; call++)
                    result = UpdateFall();
                EXPECT_EQ(CellAt(2, floor_row - 1).kind, CellKindFromChar(faller));
                Cells marks;
                if (rows == 2 && std::strchr(expected, 'D')) marks.push_back({2, floor_row - 1});
                if (rows == 2 && std::strchr(expected, 'F')) marks.push_back({2, floor_row});
                // Same order as MarkedCells, which scans by row and then by column.
                std::sort(marks.begin(), marks.end(), [](auto a, auto b) {
                    return a.second != b.second ? a.second < b.second : a.first < b.first;
                });
                EXPECT_EQ(MarkedCells(), marks);
                // The result must agree with the marks: a landing that marked anything reports
                // FALL_MARKED, so that it is not taken for a quiet one.
                EXPECT_EQ(result, marks.empty() ? FALL_SETTLED : FALL_MARKED);
                EXPECT_EQ(RequestedSounds(), Sounds{fc.sound});
                for (auto [c, r] : marks) {
                    // A marked cell stops on the last picture of its own kind and no longer
                    // animates, as freshly made chips do before they start moving.
                    EXPECT_EQ(CellAt(c, r).anim_base, CellAt(c, r).kind * CHIP_FRAMES_PER_KIND - 1);
                    EXPECT_EQ(CellAt(c, r).animated, 0);
                }
            }
        }
    }
}

// Follows one chip call by call through a fall of two rows, six calls to each row.
TEST(RulesFallTiming, FirstRowMoveAtTheSixthCallAndCellsGlide) {
    StartRuleBoard({"#####", "#.c.#", "#...#", "#...#", "#####"});
    ASSERT_EQ(FindFallingCells(), 1);
    // From home at 16 the steps are 3, 3, 2, 3 and 3 pixels. The sixth call adds the missing 2 and
    // reaches 32, the home of the next row.
    const int32_t expected_y[] = {19, 22, 24, 27, 30};
    for (int32_t call = 1; call <= 5; call++) {
        EXPECT_EQ(UpdateFall(), FALL_GOING);
        // During the first five calls just the drawn position moves; the board still holds the
        // chip in its old row.
        EXPECT_EQ(CellAt(2, 1).kind, CELL_CHIP) << "call " << call;
        EXPECT_EQ(CellAt(2, 1).y, expected_y[call - 1]);
    }
    EXPECT_EQ(UpdateFall(), FALL_GOING);
    EXPECT_EQ(CellAt(2, 2).kind, CELL_CHIP);
    EXPECT_EQ(CellAt(2, 1).y, 16); // the cell left behind is home again
    EXPECT_EQ(CellAt(2, 2).y, 32);
    // Calls 7 to 11 glide through the second row, and call 12 lands.
    for (int32_t call = 7; call < 12; call++) {
        EXPECT_EQ(UpdateFall(), FALL_GOING);
    }
    EXPECT_EQ(UpdateFall(), FALL_MARKED); // two rows: the chip breaks
}

TEST(RulesFallTiming, FallingCharacterPictureAndPosition) {
    StartRuleBoard({"#####", "#.P.#", "#...#", "#...#", "#####"});
    ASSERT_EQ(FindFallingCells(), 1);
    for (int32_t call = 1; call <= 5; call++) UpdateFall();
    // The home of a row is row * 16 + 8, so row 1 is at 24. Five calls add 15 and the sixth adds
    // the last pixel, unlike cells, whose sixth step is 2.
    EXPECT_EQ(player.y, 16 + 8 + 15);
    EXPECT_EQ(player.sprite, FakeSprite(4, 0));
    UpdateFall();
    EXPECT_EQ(player.y, 2 * 16 + 8);
    EXPECT_EQ(player.row, 2);
    // The character's row is held in two places, and both must change in the same call.
    EXPECT_EQ(player_cell.row, 2);
    // All the work is in the condition, which runs the second row until the landing is reported.
    while (UpdateFall() == FALL_GOING) {
    }
    EXPECT_EQ(player.row, 3);
    EXPECT_EQ(player.y, 3 * 16 + 8);
    EXPECT_EQ(player.sprite, FakeSprite(1, 0)); // landed: standing
}

TEST(RulesCollectStone, LastStoneDropsEffectsAndSoundsButKeepsItsOwn) {
    StartRuleBoard({"#####", "#.P.#", "#####"});
    // The board has no stones, so the total is set by hand: the first call is then an ordinary
    // stone and the second the last one.
    stones_total = 2;
    // An effect and a sound from before the last stone, put there to see that both are dropped.
    SpawnEffect(EFFECT_BREAK, 0, 0, EFFECT_LAYER_OVER);
    se_requests[SE_LAND] = 1;
    EXPECT_EQ(CollectStone(40, 16), 0);
    EXPECT_EQ(clear_flash, 0);
    // The return value tells the caller that the stage is cleared; the first call gave 0 and left
    // the flash off.
    EXPECT_EQ(CollectStone(56, 16), 1);
    EXPECT_EQ(clear_flash, 1);
    EXPECT_EQ(RequestedSounds(), Sounds{SE_STONE});
    ASSERT_NE(effect_tail, 0);
    EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_STONE);
    // Entry 0 is the head of the list. When its next entry is also the tail, one effect remains.
    EXPECT_EQ(effect_pool[0].next, effect_tail); // the only effect left
    // The two calls use different positions, so 56 proves that the effect left is the last stone's
    // and that the first stone's was dropped with the rest.
    EXPECT_EQ(effect_pool[effect_tail].x, 56);
    EXPECT_EQ(effect_pool[effect_tail].layer, EFFECT_LAYER_OVER); // over the character
    // This is global state that outlives the test, so it is put back.
    clear_flash = 0;
}

} // namespace

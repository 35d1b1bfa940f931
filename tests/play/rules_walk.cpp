// Walking, turning, climbing and riding elevators, and what the board does after them.
#include "tests/play/rules_fixture.h"

#include "play/elevator.h"
#include "play/support.h"
#include "play/walk.h"

namespace {

// Presses the direction for one frame, then lets play run until it waits again.
int32_t Move(int32_t dx, int32_t dy = 0) {
    PlayFrame(dx, dy);
    // Play is still waiting when the press had no effect, as with spikes in front, so the move
    // counts as a single frame.
    if (play_state == PLAY_IDLE) return 1;
    int32_t more = RunUntilStill();
    // Adds the frame of the press. A walk that ends on firm ground has 9 frames left to run and
    // gives 10.
    return more < 0 ? -1 : 1 + more;
}

TEST(RulesWalk, WalkTakesTenFramesAndGlidesOneCell) {
    StartRuleBoard({"######", "#P...#", "######"});
    ASSERT_EQ(player.facing, 1);
    const int32_t x0 = player.x;
    // Sixteen pixels over ten frames, rounded down: frame 3 gives 4.8 and so 4. The tenth frame
    // brings the full 16.
    const int32_t expected[] = {1, 3, 4, 6, 8, 9, 11, 12, 14};
    PlayFrame(1);
    for (int32_t frame = 1; frame <= 9; frame++) {
        EXPECT_EQ(play_state, PLAY_WALK) << "frame " << frame;
        EXPECT_EQ(player.x - x0, expected[frame - 1]) << "frame " << frame;
        // The character belongs to its old cell during the whole glide and changes cells in the
        // tenth frame, so code that reads the cell and code that reads x disagree until then.
        EXPECT_EQ(player_cell.col, 1);
        // No direction is held from here on: a walk once begun runs to its end by itself.
        PlayFrame();
    }
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(player.col, 2);
    EXPECT_EQ(player_cell.col, 2);
    // The board starts two cells in from the left edge, so column 2 lies at 16 * 4 = 64 pixels.
    EXPECT_EQ(player.x, 16 * (2 + 2));
    EXPECT_EQ(BoardText(6, 3), Lines({"######", "#.P..#", "######"}));
    EXPECT_EQ(player.sprite, FakeSprite(1, 0));
    EXPECT_EQ(RequestedSounds(), Sounds{}); // a plain walk is silent and records nothing
}

TEST(RulesWalk, HeldDirectionChainsWalksAndContinuesThePictureCycle) {
    StartRuleBoard({"#######", "#P....#", "#######"});
    std::vector<int32_t> columns;
    for (int32_t frame = 1; frame <= 20; frame++) {
        PlayFrame(1);
        int32_t column = player.sprite - FakeSprite(1, 0);
        // The frames that end a walk are left out, and repeated pictures are recorded once, so the
        // list holds just the order of the pictures during movement.
        if (frame != 10 && frame != 20 && (columns.empty() || columns.back() != column))
            columns.push_back(column);
        if (frame == 10) {
            EXPECT_EQ(player.col, 2);
        }
        if (frame == 11) {
            EXPECT_EQ(play_state, PLAY_WALK); // no frame lost between walks
        }
    }
    EXPECT_EQ(player.col, 3);
    // The second walk goes on in the cycle where the first one stopped. Starting over would put a
    // second 1 in the list.
    EXPECT_EQ(columns, (std::vector<int32_t>{1, 2, 3, 0}));
}

TEST(RulesWalk, TurnTakesTenFramesInPlace) {
    StartRuleBoard({"######", "#.P..#", "######"});
    const int32_t columns[10] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}; // by frame
    PlayFrame(-1);
    for (int32_t frame = 1; frame <= 9; frame++) {
        EXPECT_EQ(play_state, PLAY_WALK);
        // Code that reads the facing during a turn therefore still gets the old direction; it
        // changes together with the return to waiting.
        EXPECT_EQ(player.facing, 1); // drawn with the old facing until the end
        EXPECT_EQ(player.sprite, FakeSprite(2, columns[frame])) << "frame " << frame;
        PlayFrame();
    }
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(player.facing, -1);
    EXPECT_EQ(player.col, 2);
}

TEST(RulesWalk, ClimbTakesTwentyFourFrames) {
    StartRuleBoard({"######", "#....#", "#Pc..#", "######"});
    const int32_t x0 = player.x;
    const int32_t y0 = player.y;
    // Frames 1 to 23: the step in x and y, and the picture shown after it (row, column).
    struct Step {
        int32_t dx, dy, row, column;
    };
    // The rise comes before most of the sideways movement. By frame 14 the character is 18 pixels
    // up, two more than a cell, but only 6 across; frames 16 and 18 bring it down by one pixel
    // each onto the top of the obstacle. The steps add up to 16 across and 16 up.
    const Step steps[23] = {
        {0, 0, 3, 0},  {0, 0, 3, 0},  {0, -1, 3, 1}, {0, -1, 3, 1}, {0, -2, 3, 1}, {0, -2, 3, 1},
        {0, -2, 3, 2}, {1, -2, 3, 2}, {0, -2, 3, 2}, {1, -2, 3, 2}, {1, -1, 3, 2}, {1, -1, 3, 2},
        {1, -1, 3, 3}, {1, -1, 3, 3}, {2, 0, 3, 3},  {2, 1, 3, 3},  {2, 0, 3, 3},  {2, 1, 3, 3},
        {0, 0, 3, 4},  {1, 0, 3, 4},  {0, 0, 3, 4},  {1, 0, 3, 4},  {0, 0, 1, 0},
    };
    int32_t dx = 0;
    int32_t dy = 0;
    PlayFrame(1);
    EXPECT_EQ(se_requests[SE_CLIMB], 1);
    for (int32_t frame = 1; frame <= 23; frame++) {
        const Step& s = steps[frame - 1];
        dx += s.dx;
        dy += s.dy;
        // Frame 23 already shows the standing picture, yet the state is still PLAY_WALK, so the
        // picture alone does not tell that the climb is over.
        EXPECT_EQ(play_state, PLAY_WALK);
        EXPECT_EQ(player.x, x0 + dx) << "frame " << frame;
        EXPECT_EQ(player.y, y0 + dy) << "frame " << frame;
        EXPECT_EQ(player.sprite, FakeSprite(s.row, s.column)) << "frame " << frame;
        // Stops short of frame 24, so that the full offset can be checked while the character
        // still belongs to its old cell.
        if (frame < 23) PlayFrame();
    }
    EXPECT_EQ(player.x, x0 + 16);
    EXPECT_EQ(player.y, y0 - 16);
    EXPECT_EQ(player_cell.col, 1);
    PlayFrame();
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(BoardText(6, 4), Lines({"######", "#.P..#", "#.c..#", "######"}));
    EXPECT_EQ(player.row, 1);
}

struct WalkCase {
    const char* name;
    Rows before;
    int32_t dx;
    Rows after;
    int32_t state;     // play state when it waits again
    int32_t collected; // stones
    // A refused move costs 1, a walk 10 and a climb 24. A fall of one row afterwards adds 7, which
    // makes 17 and 31.
    int32_t frames;    // frames until it waits again
};

// Where a stone is taken and play should go on, a second stone is on the board, since taking the
// last one clears the stage. That is decided before the spikes under the new cell are looked at,
// so the case with spikes ends cleared and not dying. Climbing needs the cell over the character
// and the cell over the obstacle to be free, except that a stone in the latter is simply taken.
const WalkCase walk_cases[] = {
    {"walks into a stone and takes it at the end",
     {"######", "#Po.o#", "######"},
     1,
     {"######", "#.P.o#", "######"},
     PLAY_IDLE,
     1,
     10},
    {"last stone clears even over spikes",
     {"######", "#Po..#", "##^###"},
     1,
     {"######", "#.P..#", "##^###"},
     PLAY_CLEAR,
     1,
     10},
    {"walk off a ledge falls",
     {"######", "#P...#", "##.###", "######"},
     1,
     {"######", "#....#", "##P###", "######"},
     PLAY_IDLE,
     0,
     17},
    {"facing spikes nothing happens",
     {"######", "#P^..#", "######"},
     1,
     {"######", "#P^..#", "######"},
     PLAY_IDLE,
     0,
     1},
    {"obstacle with a chip on top cannot be climbed",
     {"######", "#.c..#", "#Pc..#", "######"},
     1,
     {"######", "#.c..#", "#Pc..#", "######"},
     PLAY_IDLE,
     0,
     1},
    {"obstacle cannot be climbed with something over the character",
     {"######", "##...#", "#Pc..#", "######"},
     1,
     {"######", "##...#", "#Pc..#", "######"},
     PLAY_IDLE,
     0,
     1},
    {"climb onto a stone's foot takes the stone",
     {"######", "#.oo.#", "#Pc#.#", "######"},
     1,
     {"######", "#.Po.#", "#.c#.#", "######"},
     PLAY_IDLE,
     1,
     24},
    {"stone over the character falls after it climbed away",
     {"######", "#o...#", "#Pc..#", "######"},
     1,
     {"######", "#.P..#", "#oc..#", "######"},
     PLAY_IDLE,
     0,
     31},
    {"single chip on the head falls when the character walks away",
     {"######", "#c...#", "#P...#", "######"},
     1,
     {"######", "#....#", "#cP..#", "######"},
     PLAY_IDLE,
     0,
     17},
    {"stone over the new cell falls onto the character",
     {"######", "#.o..#", "#P..o#", "######"},
     1,
     {"######", "#....#", "#.P.o#", "######"},
     PLAY_IDLE,
     1,
     17},
    {"bar left from under its middle stays",
     {"#######", "#[=]..#", "#.P.#.#", "#######"},
     -1,
     {"#######", "#[=]..#", "#P..#.#", "#######"},
     PLAY_IDLE,
     0,
     10},
};

class RulesWalkCases : public testing::TestWithParam<WalkCase> {};

TEST_P(RulesWalkCases, EndsWhereTheRulesSay) {
    const WalkCase& wc = GetParam();
    StartRuleBoard(wc.before);
    // Boards start with the character facing right. Without this a press to the left would only
    // turn it on the spot.
    if (wc.dx < 0) player.facing = -1;
    int32_t frames = Move(wc.dx);
    int32_t rows = static_cast<int32_t>(wc.before.size());
    int32_t cols = static_cast<int32_t>(std::strlen(wc.before[0]));
    EXPECT_EQ(frames, wc.frames);
    EXPECT_EQ(BoardText(cols, rows), Lines(wc.after));
    EXPECT_EQ(stones_collected, wc.collected);
    EXPECT_EQ(play_state, wc.state);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesWalkCases, testing::ValuesIn(walk_cases), CaseName<WalkCase>);

TEST(RulesWalk, WalkOntoSpikesHitsAndDies) {
    StartRuleBoard({"######", "#P...#", "##^###", "######"});
    PlayFrame(1);
    // Together with the press this makes the ten frames of the walk; the hit comes in the very
    // frame that completes it.
    for (int32_t frame = 2; frame <= 10; frame++) PlayFrame();
    EXPECT_EQ(play_state, PLAY_DYING);
    EXPECT_EQ(player_dying, 1);
    // The mark goes on the character's own cell, over the spikes, and not on the spikes
    // themselves.
    EXPECT_EQ(CellAt(2, 1).marked, 1);
    EXPECT_EQ(se_requests[SE_SPIKES], 1);
    ASSERT_NE(effect_tail, 0);
    EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_SPIKES);
    EXPECT_EQ(effect_pool[effect_tail].x, player.x - 8);
    EXPECT_EQ(effect_pool[effect_tail].y, player.y);
    EXPECT_GT(RunUntilStill(), 0); // the blink, the break, and back to waiting
    EXPECT_EQ(player_broken, 1);
}

TEST(RulesWalk, FullEffectPoolDropsTheSpikesEffectButNotTheHit) {
    StartRuleBoard({"######", "#P...#", "##^###", "######"});
    FillEffectPool();
    // The direction is given in frame 1 alone; the walk needs no more to reach the spikes.
    for (int32_t frame = 1; frame <= 10; frame++) PlayFrame(frame == 1 ? 1 : 0);
    EXPECT_EQ(play_state, PLAY_DYING);
    EXPECT_EQ(player_dying, 1);
    EXPECT_EQ(CellAt(2, 1).marked, 1);
    // The spikes sound depends on the effect getting a place in the pool, unlike the sound of a
    // hard punch, which is requested even when the pool is full. The death itself does not depend
    // on it.
    EXPECT_EQ(se_requests[SE_SPIKES], 0);
}

TEST(RulesWalk, StoneSparkleStartsAtTheNewCell) {
    StartRuleBoard({"######", "#Po.o#", "######"});
    // The effect is still there after the whole walk, so its place can be checked once play is
    // waiting.
    Move(1);
    ASSERT_NE(effect_tail, 0);
    EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_STONE);
    EXPECT_EQ(effect_pool[effect_tail].x, CellHomeX(2));
    EXPECT_EQ(effect_pool[effect_tail].y, CellHomeY(1));
}

// What rested on the character's head, after it walked or rode away from under it.
struct SupportCase {
    const char* name;
    Rows board;
    int32_t dx; // the character's move: -1 or +1 a walk, 0 a ride down
    // Zero means that nothing lost its support. After a walk, whatever can fall gives 2. After a
    // ride a single chip also gives 2, but a bar over free cells gives 1.
    int32_t expected;
};

// A bar falls only if no piece of it is still held. With its left end over column 2, a walk left
// to column 1 frees it, a walk right to column 3 leaves the character under its other end, and a
// wall under column 3 holds it in either case.
const SupportCase support_cases[] = {
    {"single chip, walk right", {"#####", "#.c.#", "#.P.#", "#####"}, 1, 2},
    {"single chip, walk left", {"#####", "#.c.#", "#.P.#", "#####"}, -1, 2},
    {"bar over its left end, walk right stays under it",
     {"######", "#.[].#", "#.P..#", "######"},
     1,
     0},
    {"bar over its left end, walk left frees it", {"######", "#.[].#", "#.P..#", "######"}, -1, 2},
    {"bar over its left end, right piece rests on a wall",
     {"######", "#.[].#", "#.P#.#", "######"},
     -1,
     0},
    {"bar over its right end, walk right frees it", {"######", "#.[].#", "#..P.#", "######"}, 1, 2},
    {"bar over its middle never frees it", {"#######", "#.[=].#", "#..P..#", "#######"}, 1, 0},
    {"wall above", {"#####", "#.#.#", "#.P.#", "#####"}, 1, 0},
    {"spikes above", {"#####", "#.^.#", "#.P.#", "#####"}, 1, 0},
    {"elevator above", {"#####", "#.E.#", "#.P.#", "#####"}, -1, 0},
    {"nothing above", {"#####", "#...#", "#.P.#", "#####"}, 1, 0},
    {"ride down from under a single chip", {"#####", "#.c.#", "#.P.#", "#.E.#", "#...#"}, 0, 2},
    {"ride down from under a bar held by walls", {"######", "#[=].#", "##P#.#", "##E#.#"}, 0, 0},
    {"ride down from under a bar with free cells", {"######", "#[=].#", "#.P..#", "##E#.#"}, 0, 1},
};

class RulesSupport : public testing::TestWithParam<SupportCase> {};

TEST_P(RulesSupport, FindsWhatLostItsSupport) {
    const SupportCase& sc = GetParam();
    StartRuleBoard(sc.board);
    // This has to come before the move: it notes what is over the old cell, and the check
    // afterwards is given no position, only the kind of move.
    NoteCellAbovePlayer();
    if (sc.dx != 0)
        MovePlayerCell(player_cell.col + sc.dx, player_cell.row);
    else
        MovePlayerCell(player_cell.col, player_cell.row + 1);
    // The mode must match the move just made, because a freed bar is reported as 2 after a walk
    // but as 1 after a ride.
    int32_t mode = sc.dx != 0 ? SUPPORT_AFTER_WALK : SUPPORT_AFTER_RIDE;
    EXPECT_EQ(CheckBarAboveCanFall(mode), sc.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesSupport, testing::ValuesIn(support_cases),
                         CaseName<SupportCase>);

TEST(RulesWalk, WalkOffThatFreesABarLetsItFall) {
    StartRuleBoard({"######", "#.[].#", "#.P..#", "######"});
    // Already facing left, the character walks at once and leaves the bar instead of turning
    // beneath it.
    player.facing = -1;
    Move(-1);
    EXPECT_EQ(BoardText(6, 4), Lines({"######", "#....#", "#P[].#", "######"}));
}

TEST(RulesElevator, RideUpTakesEightFrames) {
    StartRuleBoard({"#####", "#...#", "#.P.#", "#.E.#", "#...#", "#####"});
    const int32_t y0 = player.y;
    PlayFrame(0, -1);
    EXPECT_EQ(se_requests[SE_ELEVATOR], 1);
    for (int32_t frame = 1; frame <= 7; frame++) {
        EXPECT_EQ(play_state, PLAY_ELEVATOR);
        // Two pixels a frame: 14 after the seventh frame, with the eighth completing the cell.
        EXPECT_EQ(player.y, y0 - 2 * frame);
        // The elevator is drawn at the same offset as the character, so no gap opens between them,
        // while both stay in their old cells on the board.
        EXPECT_EQ(CellAt(2, 3).y, CellHomeY(3) - 2 * frame);
        EXPECT_EQ(CellAt(2, 3).graphic, chip_frames[CellAt(2, 3).anim_base + 1]);
        if (frame < 7) PlayFrame();
    }
    PlayFrame();
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(BoardText(5, 6), Lines({"#####", "#.P.#", "#.E.#", "#...#", "#...#", "#####"}));
    EXPECT_EQ(player.y, y0 - 16);
    EXPECT_EQ(player_cell.row, 1);
    // The cell that the elevator left must lose its offset as well, or whatever comes to stand
    // there would be drawn 14 pixels too high.
    EXPECT_EQ(CellAt(2, 3).y, CellHomeY(3));
    EXPECT_EQ(CellAt(2, 2).y, CellHomeY(2));
}

struct RideCase {
    const char* name;
    Rows before;
    int32_t dy;
    Rows after;
    Sounds sounds;
    // A blocked ride still takes the full 8 frames, but without a sound. Only where there is no
    // elevator is the press over after 1. A chip that falls one row afterwards adds 7, giving 15.
    int32_t frames;
};

const RideCase ride_cases[] = {
    {"ride down",
     {"#####", "#.P.#", "#.E.#", "#...#", "#####"},
     1,
     {"#####", "#...#", "#.P.#", "#.E.#", "#####"},
     {SE_ELEVATOR},
     8},
    {"stone above blocks the ride up",
     {"#####", "#.o.#", "#.P.#", "#.E.#", "#####"},
     -1,
     {"#####", "#.o.#", "#.P.#", "#.E.#", "#####"},
     {},
     8},
    {"border under the elevator blocks the ride down",
     {"#####", "#.P.#", "#.E.#", "#####"},
     1,
     {"#####", "#.P.#", "#.E.#", "#####"},
     {},
     8},
    {"no elevator: nothing",
     {"#####", "#...#", "#.P.#", "#####"},
     1,
     {"#####", "#...#", "#.P.#", "#####"},
     {},
     1},
    {"chip on the head falls after a ride down",
     {"#####", "#.c.#", "#.P.#", "#.E.#", "#...#", "#####"},
     1,
     {"#####", "#...#", "#.c.#", "#.P.#", "#.E.#", "#####"},
     {SE_ELEVATOR, SE_CHIP_HIT},
     15},
};

class RulesRide : public testing::TestWithParam<RideCase> {};

TEST_P(RulesRide, RidesOrStrains) {
    const RideCase& rc = GetParam();
    StartRuleBoard(rc.before);
    int32_t frames = Move(0, rc.dy);
    EXPECT_EQ(frames, rc.frames);
    int32_t rows = static_cast<int32_t>(rc.before.size());
    // The ride boards are all five cells wide, so only the number of rows is taken from the case.
    EXPECT_EQ(BoardText(5, rows), Lines(rc.after));
    EXPECT_EQ(RequestedSounds(), Sorted(rc.sounds));
    for (int32_t r = 0; r < rows; r++) {
        // Character and elevator stand in column 2 in these boards, so checking this column covers
        // the cells that a ride moves.
        const BoardCell& cell = CellAt(2, r);
        EXPECT_EQ(cell.y, CellHomeY(r));
        if (cell.kind == CELL_ELEVATOR) {
            // Back to the first picture; while riding, the elevator shows the one after it.
            EXPECT_EQ(cell.graphic, chip_frames[cell.anim_base]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesRide, testing::ValuesIn(ride_cases), CaseName<RideCase>);

} // namespace

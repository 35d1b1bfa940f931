// Punching: what the punch does to the cell in front, the combo and the big punch.
#include "tests/play/rules_fixture.h"

#include "play/punch.h"

namespace {

// Presses punch for one frame and runs play until it waits again; the frames it took.
int32_t Punch() {
    PlayFrame(0, 0, BUTTON_PUNCH);
    // A refused punch is over within the frame of the press, so the count is 1 and there is
    // nothing left to run. The spikes case ends here.
    if (play_state == PLAY_IDLE) return 1;
    int32_t more = RunUntilStill();
    // A negative result from RunUntilStill is passed on as -1, which matches no expected count.
    // Otherwise the frame of the press is added: a hard punch runs 11 more frames and gives 12.
    return more < 0 ? -1 : 1 + more;
}

struct PunchCase {
    const char* name;
    // Boards here have three rows of equal width, because the test reads back three rows and takes
    // the width from the first one.
    Rows before;
    Rows after;
    Sounds sounds;
    int32_t frames;
    int32_t effect; // 0: no effect may start
};

// The sums in the frame counts follow the stages of a push. The punch lasts 10 frames before the
// slide starts, each cell slid adds 6, and the end adds 2, so one cell gives 18. A break puts 15
// more in between: the chip pushed two cells needs 10 + 12 + 15 + 2 = 39. A punch that moves
// nothing but is not refused ends after 12.
const PunchCase punch_cases[] = {
    {"swing into an empty cell",
     {"#####", "#P..#", "#####"},
     {"#####", "#P..#", "#####"},
     {SE_PUNCH_SWING},
     12,
     0},
    {"spikes refuse the punch", {"#####", "#P^.#", "#####"}, {"#####", "#P^.#", "#####"}, {}, 1, 0},
    {"hard punch at a wall", {"###", "#P#", "###"}, {"###", "#P#", "###"}, {SE_PUNCH_HIT}, 12, 1},
    {"hard punch at an elevator",
     {"####", "#PE#", "####"},
     {"####", "#PE#", "####"},
     {SE_PUNCH_HIT},
     12,
     1},
    {"hard punch at a chip against a wall",
     {"####", "#Pc#", "####"},
     {"####", "#Pc#", "####"},
     {SE_PUNCH_HIT},
     12,
     1},
    {"push a chip one cell",
     {"#####", "#Pc.#", "#####"},
     {"#####", "#P.c#", "#####"},
     {SE_PUNCH_HIT, SE_CHIP_HIT},
     10 + 6 + 2,
     1},
    {"push a stone like a chip",
     {"#####", "#Po.#", "#####"},
     {"#####", "#P.o#", "#####"},
     {SE_PUNCH_HIT, SE_CHIP_HIT},
     10 + 6 + 2,
     1},
    {"push a chip two cells: it breaks",
     {"######", "#Pc..#", "######"},
     {"######", "#P...#", "######"},
     {SE_PUNCH_HIT, SE_CHIP_HIT, SE_CHIP_BREAK},
     10 + 12 + 15 + 2,
     1},
    {"push a bar with room beyond it",
     {"######", "#P[].#", "######"},
     {"######", "#P.[]#", "######"},
     {SE_PUNCH_HIT},
     10 + 6 + 2,
     1},
    {"bar with no room beyond takes a hard punch",
     {"#####", "#P[]#", "#####"},
     {"#####", "#P[]#", "#####"},
     {SE_PUNCH_HIT},
     12,
     1},
    {"marked bomb after a long push blows up",
     {"#######", "#PB...#", "#######"},
     {"#######", "#P....#", "#######"},
     {SE_PUNCH_HIT, SE_CHIP_HIT, SE_BOMB},
     10 + 18 + 5 + 30 + 2,
     1},
};

class RulesPunch : public testing::TestWithParam<PunchCase> {};

TEST_P(RulesPunch, PunchesTheCellInFront) {
    const PunchCase& pc = GetParam();
    StartRuleBoard(pc.before);
    int32_t frames = Punch();
    EXPECT_EQ(frames, pc.frames);
    int32_t cols = static_cast<int32_t>(std::strlen(pc.before[0]));
    EXPECT_EQ(BoardText(cols, 3), Lines(pc.after));
    // The expected list is sorted before the comparison, so a case may name its sounds in the
    // order they are heard.
    EXPECT_EQ(RequestedSounds(), Sorted(pc.sounds));
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(player.sprite, FakeSprite(1, 0));
    // Kind and frame must both be back at zero, or play would wait for input with a punch still
    // recorded on the character.
    EXPECT_EQ(player.action_kind, 0);
    EXPECT_EQ(player.action_frame, 0);
    if (!pc.effect) { // swings and refusals start no effect at all
        EXPECT_EQ(effect_pool[0].next, 1);
        EXPECT_EQ(effect_pool[1].frame_count, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesPunch, testing::ValuesIn(punch_cases), CaseName<PunchCase>);

TEST(RulesPunchFrames, PicturesAndEffectPlaceBothWays) {
    for (int32_t facing : {1, -1}) {
        SCOPED_TRACE(facing);
        StartRuleBoard({"#####", "#.P.#", "#####"});
        // Walls on both sides make the punch a hard one whichever way the character faces, so one
        // picture list serves both passes.
        CellAt(1, 1).kind = CELL_WALL;
        CellAt(3, 1).kind = CELL_WALL;
        player.facing = facing;
        const int32_t pictures[12] = {0, 0, 1, 2, 2, 2, 2, 2, 2, 0, 0, 1};
        // This press is already frame 1, so the loop checks the picture first and plays the next
        // frame afterwards.
        PlayFrame(0, 0, BUTTON_PUNCH);
        for (int32_t frame = 1; frame <= 11; frame++) {
            EXPECT_EQ(player.sprite, FakeSprite(7, pictures[frame - 1])) << "frame " << frame;
            if (frame == 3) {
                // Index 0 means that no effect is running, so the test must stop here rather than
                // read entry 0 as if it were one.
                ASSERT_NE(effect_tail, 0);
                EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_PUNCH);
                // Facing right, the effect starts at the character's own x; facing left, it starts
                // one cell width of 16 pixels before it.
                EXPECT_EQ(effect_pool[effect_tail].x, facing > 0 ? player.x : player.x - 16);
                EXPECT_EQ(effect_pool[effect_tail].y, player.y - 8);
                EXPECT_EQ(effect_pool[effect_tail].layer, EFFECT_LAYER_OVER);
            }
            PlayFrame();
        }
        EXPECT_EQ(play_state, PLAY_IDLE); // frame 12
    }
}

TEST(RulesPunchFrames, PunchWhileCarryingShowsTheCarryingPictures) {
    StartRuleBoard({"####", "#c.#", "#P##", "####"});
    // The same sequence as a punch with nothing overhead, six columns further on: 0, 1 and 2
    // become 6, 7 and 8.
    const int32_t pictures[12] = {6, 6, 7, 8, 8, 8, 8, 8, 8, 6, 6}; // by frame, from 1
    PlayFrame(0, 0, BUTTON_PUNCH);
    for (int32_t frame = 1; frame <= 11; frame++) {
        EXPECT_EQ(player.sprite, FakeSprite(7, pictures[frame - 1])) << "frame " << frame;
        PlayFrame();
    }
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(player.punch_combo, 0); // something overhead: not counted
}

TEST(RulesPunchFrames, HitSoundsEvenWithAFullEffectPool) {
    StartRuleBoard({"###", "#P#", "###"});
    // With no free entry the effect cannot start. The sound must still be requested by frame 3,
    // the frame in which the effect would have appeared.
    FillEffectPool();
    PlayFrame(0, 0, BUTTON_PUNCH);
    PlayFrame();
    PlayFrame();
    EXPECT_EQ(RequestedSounds(), Sounds{SE_PUNCH_HIT});
}

TEST(RulesPunchFrames, PushShowsThePunchForTheSlidesFirstFourFrames) {
    StartRuleBoard({"######", "#Pc..#", "######"});
    PlayFrame(0, 0, BUTTON_PUNCH);
    // Nine frames after the press make ten, and the tenth is the one that hands over from the
    // punch to the slide.
    for (int32_t frame = 2; frame <= 10; frame++) PlayFrame();
    EXPECT_EQ(play_state, PLAY_SLIDE);
    for (int32_t frame = 1; frame <= 4; frame++) {
        PlayFrame();
        EXPECT_EQ(player.sprite, FakeSprite(7, 0)) << "slide frame " << frame;
    }
    // In the fifth slide frame the character stands normally again, although a chip going two
    // cells still has seven slide frames ahead of it.
    PlayFrame();
    EXPECT_EQ(player.sprite, FakeSprite(1, 0));
}

// Hard punches at a wall, each pressed as soon as the last one ended.
TEST(RulesPunchCombo, EighthHardPunchIsTheBigOne) {
    // The cell over the character has to be open: with something there the punches would not
    // count, and the big punch rises into it.
    StartRuleBoard({"####", "#.##", "#P##", "####"});
    // Seven punches of 12 frames make 84 frames, far beyond the 20 that a combo survives, so each
    // counted punch must start the timer again.
    for (int32_t punch = 1; punch <= 7; punch++) {
        EXPECT_EQ(Punch(), 12) << "punch " << punch;
        EXPECT_EQ(player.punch_combo, punch);
    }
    // Drops the requests left by the seven ordinary punches, so that what is read below belongs to
    // the big one.
    ClearSoundRequests();
    const int32_t y0 = player.y;
    PlayFrame(0, 0, BUTTON_PUNCH);
    EXPECT_EQ(player.action_kind, PUNCH_BIG);
    EXPECT_EQ(player.sprite, FakeSprite(8, 0));
    // The count is used up as the big punch starts, not when it ends.
    EXPECT_EQ(player.punch_combo, 0);
    int32_t highest = 0;
    for (int32_t frame = 2; frame <= 29; frame++) {
        PlayFrame();
        // Screen y grows downwards, so the height of the jump is the starting y minus the current
        // one. Its peak is 16 pixels, exactly one cell.
        if (y0 - player.y > highest) highest = y0 - player.y;
        if (frame == 6) {
            EXPECT_EQ(se_requests[SE_PUNCH_BIG], 1);
        }
        if (frame == 21) {
            EXPECT_EQ(player.sprite, FakeSprite(8, 5));
        }
        if (frame == 27) {
            EXPECT_EQ(player.sprite, FakeSprite(7, 0));
        }
    }
    EXPECT_EQ(highest, 16);
    EXPECT_EQ(player.y, y0);
    EXPECT_EQ(play_state, PLAY_PUNCH);
    // The thirtieth frame ends the big punch, against the twelfth for an ordinary one.
    PlayFrame();
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(BoardText(4, 4), Lines({"####", "#.##", "#P##", "####"}));
}

TEST(RulesPunchCombo, ComboLapsesInTheTwentyFirstFrame) {
    StartRuleBoard({"####", "#.##", "#P##", "####"});
    PlayFrame(0, 0, BUTTON_PUNCH); // frame 1 of the combo
    // The press was frame 1, so this stops after frame 20, the last one in which the count is
    // still held.
    for (int32_t frame = 2; frame <= 20; frame++) PlayFrame();
    EXPECT_EQ(player.punch_combo, 1);
    PlayFrame();
    EXPECT_EQ(player.punch_combo, 0);
    EXPECT_EQ(player.combo_timer, 0);
}

TEST(RulesPunchCombo, SomethingOverheadNeitherCountsNorResets) {
    StartRuleBoard({"####", "#.##", "#P##", "####"});
    Punch();
    Punch();
    EXPECT_EQ(player.punch_combo, 2);
    // The wall goes in after two counted punches, directly over the character, so the third punch
    // meets a combo that is already running.
    SetCell(CELL_WALL, 1, 1);
    int32_t timer = player.combo_timer;
    PlayFrame(0, 0, BUTTON_PUNCH);
    EXPECT_EQ(player.punch_combo, 2);
    // The timer moves on by the one frame played. A counted punch would have started it again, and
    // a reset would have cleared it together with the count.
    EXPECT_EQ(player.combo_timer, timer + 1);
}

TEST(RulesPunchCombo, SwingBetweenHardPunchesNeitherCountsNorResets) {
    StartRuleBoard({"#####", "#..##", "#.P##", "#####"});
    Punch(); // hard, into the wall on the right
    // Set directly because turning by input would take ten frames, and the timer value checked
    // below depends on how many frames have passed.
    player.facing = -1;
    PlayFrame(0, 0, BUTTON_PUNCH); // a swing to the left, 12 frames later
    EXPECT_EQ(player.action_kind, PUNCH_SWING);
    EXPECT_EQ(player.punch_combo, 1);
    // The hard punch used 12 frames and the press of the swing is the thirteenth, so the timer has
    // run straight through.
    EXPECT_EQ(player.combo_timer, 13);
}

TEST(RulesPunch, HeldButtonPunchesOnce) {
    StartRuleBoard({"#####", "#P..#", "#####"});
    int32_t punching_frames = 0;
    for (int32_t frame = 0; frame < 40; frame++) {
        // The button stays down for 40 frames, long enough for three punches of 12. The count of
        // 11 therefore shows that a new punch needs a new press.
        PlayFrame(0, 0, BUTTON_PUNCH);
        if (play_state == PLAY_PUNCH) punching_frames++;
    }
    EXPECT_EQ(punching_frames, 11); // the twelfth frame is back at rest
}

} // namespace

// Chip making: the aim along the row, the looks of the make slots, and the chips it makes.
#include "tests/play/rules_fixture.h"

#include "play/chip_make.h"

namespace {

// Taps a direction once (pressed one frame, released the next), as a player steps a cursor.
void Tap(int32_t dx) {
    // The frame without input after the step makes two taps in a row count as two presses instead
    // of one held direction.
    PlayFrame(dx);
    PlayFrame();
}

// Leaves play in PLAY_AIM with decide released and a one-cell part chosen. A failed ASSERT in here
// returns from this helper alone, so the calling test still runs on.
void StartAimAt(int32_t col, int32_t facing, const char* row1) {
    StartRuleBoard({"#################", row1, "#################"});
    ASSERT_EQ(player.col, col);
    // Set after the board start, which resets the player, and before the decide press, so the aim
    // opens toward this side.
    player.facing = facing;
    PlayFrame(0, 0, BUTTON_DECIDE);
    ASSERT_EQ(play_state, PLAY_AIM);
    // Lets go of decide. While it stays held the cursor does not step, as
    // CursorStaysWhileDecideIsStillHeld checks.
    PlayFrame();
}

// One aim and its outcome on a row of 17 cells whose columns 0 and 16 are border walls.
struct MakeCase {
    const char* name;
    const char* row1; // the character's row, over a floor of walls
    int32_t col;
    int32_t facing;
    // The part starts at one cell and grows by one per step away from the character: 13 steps
    // right from column 1 choose columns 2 to 15, which is 14 cells.
    int32_t taps; // cursor steps, + right, - left
    const char* after;
    // Expected player.aim_blocked, which also picks the branch of the test: refused and cancelled,
    // or made.
    int32_t blocked;
};

// The edge cases differ by one step. From column 8, six steps right end on column 15 and make a
// bar, while a seventh reaches the wall in column 16 and blocks the whole part.
const MakeCase make_cases[] = {
    {"column 1 right, one chip", "#P..............#", 1, 1, 0, "#Pc.............#", 0},
    {"column 1 right, two cells", "#P..............#", 1, 1, 1, "#P[]............#", 0},
    {"column 1 right, up to the wall", "#P..............#", 1, 1, 13, "#P[============]#", 0},
    {"column 1 left faces the border", "#P..............#", 1, -1, 0, "#P..............#", 1},
    {"column 8 right, one chip", "#.......P.......#", 8, 1, 0, "#.......Pc......#", 0},
    {"column 8 right, up to the wall", "#.......P.......#", 8, 1, 6, "#.......P[=====]#", 0},
    {"column 8 right, onto the wall", "#.......P.......#", 8, 1, 7, "#.......P.......#", 1},
    {"column 8 left, two cells", "#.......P.......#", 8, -1, -1, "#.....[]P.......#", 0},
    {"column 8 left, up to the wall", "#.......P.......#", 8, -1, -6, "#[=====]P.......#", 0},
    {"column 8 left, shortened again", "#.......P.......#", 8, -1, 0, "#......cP.......#", 0},
    {"column 15 left, one chip", "#..............P#", 15, -1, 0, "#.............cP#", 0},
    {"column 15 left, two cells", "#..............P#", 15, -1, -1, "#............[]P#", 0},
    {"column 15 left, up to the wall", "#..............P#", 15, -1, -13, "#[============]P#", 0},
    {"column 15 right faces the border", "#..............P#", 15, 1, 0, "#..............P#", 1},
    {"stone in the chosen part blocks", "#P..o...........#", 1, 1, 3, "#P..o...........#", 1},
    {"stone beyond the chosen part does not", "#P..o...........#", 1, 1, 1, "#P[]o...........#", 0},
};

class RulesMake : public testing::TestWithParam<MakeCase> {};

TEST_P(RulesMake, MakesTheChosenPart) {
    const MakeCase& mc = GetParam();
    StartAimAt(mc.col, mc.facing, mc.row1);
    int32_t taps = mc.taps;
    // This case is recognised by its name. Without the word "shortened" it would run as a plain
    // zero-step aim and pass without ever shortening anything.
    if (std::string(mc.name).find("shortened") != std::string::npos) {
        // Facing left, the step left grows the part to two cells and the step right brings it back
        // to one, hence the single chip expected.
        Tap(-1);
        Tap(1);
        taps = 0;
    }
    for (int32_t i = 0; i < (taps < 0 ? -taps : taps); i++) Tap(taps < 0 ? -1 : 1);
    EXPECT_EQ(player.aim_blocked, mc.blocked);
    // Drops the sounds of aiming, so the check below hears just the decide press.
    ClearSoundRequests();
    PlayFrame(0, 0, BUTTON_DECIDE);
    if (mc.blocked) {
        // The press is taken and nothing else happens.
        EXPECT_EQ(play_state, PLAY_AIM);
        EXPECT_EQ(RequestedSounds(), Sounds{});
        PlayFrame();
        // A refused press leaves the aim open, so punch has to end it, and all the slots must then
        // be parked off the canvas.
        PlayFrame(0, 0, BUTTON_PUNCH);
        EXPECT_EQ(play_state, PLAY_IDLE);
        for (const MakeSlot& slot : player.make_slots) EXPECT_EQ(slot.x, OFF_CANVAS_X);
    } else {
        EXPECT_EQ(play_state, PLAY_MAKE);
        EXPECT_EQ(RequestedSounds(), Sounds{SE_MAKE});
        // RunUntilStill gives -1 when play never settles, so a positive count proves that the
        // making came to an end.
        EXPECT_GT(RunUntilStill(), 0);
    }
    // Each text row is 17 cells plus a line break, so row 1 starts at character 18.
    EXPECT_EQ(BoardText(17, 3).substr(18, 17), mc.after);
}

// CaseName turns everything but letters and digits into underscores, and gtest needs the results
// to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, RulesMake, testing::ValuesIn(make_cases), CaseName<MakeCase>);

// The slot shapes along a run of six, facing right, chosen part the first four cells.
TEST(RulesMakeAim, SlotShapesFollowTheChosenPart) {
    StartAimAt(10, 1, "#.........P.....#");
    // Columns 11 to 16: the run counts the border wall as its last cell.
    ASSERT_EQ(player.run_length, 6);
    for (int32_t i = 0; i < 3; i++) Tap(1);
    const int32_t free_shapes[6] = {SHAPE_LEFT,  SHAPE_MIDDLE,  SHAPE_MIDDLE,
                                    SHAPE_RIGHT, SHAPE_OUTSIDE, SHAPE_OUTSIDE};
    for (int32_t i = 0; i < 6; i++) {
        const MakeSlot& slot = player.make_slots[i];
        EXPECT_EQ(slot.shape, free_shapes[i]) << "slot " << i;
        EXPECT_EQ(slot.col, 11 + i);
        EXPECT_EQ(slot.x, CellHomeX(11 + i));
        EXPECT_EQ(slot.y, CellHomeY(1));
    }
    // The first slot past the run is not shown.
    EXPECT_EQ(player.make_slots[6].x, OFF_CANVAS_X);
    // A stone in the chosen part: its cells take the blocked looks, the rest stays plain.
    CellAt(12, 1).kind = CELL_STONE;
    // The stone was written straight into the board, so a frame must pass before the slots take it
    // in.
    PlayFrame();
    const int32_t blocked_shapes[6] = {SHAPE_LEFT + SHAPE_BLOCKED,
                                       SHAPE_MIDDLE + SHAPE_BLOCKED,
                                       SHAPE_MIDDLE + SHAPE_BLOCKED,
                                       SHAPE_RIGHT + SHAPE_BLOCKED,
                                       SHAPE_OUTSIDE,
                                       SHAPE_OUTSIDE};
    for (int32_t i = 0; i < 6; i++) {
        const MakeSlot& slot = player.make_slots[i];
        EXPECT_EQ(slot.shape, blocked_shapes[i]) << "slot " << i;
        // The stored step is already one ahead of the picture shown, and adding 23 modulo 24 steps
        // back by one: step 0 gives 23 / 3 = 7, the last of eight pictures.
        EXPECT_EQ(slot.picture, FAKE_MAKE_SPRITE + slot.shape + (player.anim_step + 23) % 24 / 3);
    }
}

TEST(RulesMakeAim, OneCellPartAndTheLeftFacingRun) {
    StartAimAt(5, -1, "#....P..........#");
    ASSERT_EQ(player.run_length, 5);
    // Slots run from left to right whatever the facing, so here the cell next to the character is
    // the last slot, 4, and slot 0 is the border.
    EXPECT_EQ(player.make_slots[0].col, 0);
    EXPECT_EQ(player.make_slots[4].col, 4);
    EXPECT_EQ(player.make_slots[4].shape, SHAPE_SINGLE);
    EXPECT_EQ(player.make_slots[3].shape, SHAPE_OUTSIDE);
    Tap(-1);
    EXPECT_EQ(player.make_slots[3].shape, SHAPE_LEFT);
    EXPECT_EQ(player.make_slots[4].shape, SHAPE_RIGHT);
}

TEST(RulesMakeAim, AimAnimationCyclesEveryThreeFrames) {
    StartAimAt(1, 1, "#P..............#");
    std::vector<int32_t> pictures;
    for (int32_t frame = 0; frame < 24; frame++) {
        PlayFrame();
        pictures.push_back(player.make_slots[0].picture - FAKE_MAKE_SPRITE - SHAPE_SINGLE);
    }
    // One step is already spent when the loop starts: frame 0 gives 1 / 3 = 0, frame 2 gives 1,
    // and frame 23 wraps to 0.
    for (int32_t frame = 0; frame < 24; frame++) EXPECT_EQ(pictures[frame], (frame + 1) % 24 / 3);
}

TEST(RulesMakeAim, CursorStaysWhileDecideIsStillHeld) {
    // StartAimAt would release decide, so the aim is opened by hand here.
    StartRuleBoard({"#################", "#P..............#", "#################"});
    PlayFrame(0, 0, BUTTON_DECIDE);
    for (int32_t frame = 0; frame < 30; frame++) {
        input = InputState{};
        input.dx = 1;
        input.buttons[BUTTON_DECIDE] = 1;
        UpdatePlay();
    }
    EXPECT_EQ(play_state, PLAY_AIM);
    EXPECT_EQ(player.action_kind, 0);
}

TEST(RulesMakeAim, PunchCancelsSilently) {
    StartAimAt(1, 1, "#P..............#");
    // Cancels from a two-cell part, to show that a lengthened aim leaves no chips either.
    Tap(1);
    ClearSoundRequests();
    PlayFrame(0, 0, BUTTON_PUNCH);
    EXPECT_EQ(play_state, PLAY_IDLE);
    EXPECT_EQ(RequestedSounds(), Sounds{});
    EXPECT_EQ(player.sprite, FakeSprite(1, 0));
    EXPECT_EQ(BoardText(17, 3).substr(18, 17), "#P..............#");
}

TEST(RulesMake, FramesOfTheMaking) {
    StartAimAt(1, 1, "#P..............#");
    Tap(1);
    PlayFrame(0, 0, BUTTON_DECIDE); // frame 1 of the making
    EXPECT_EQ(player.sprite, FakeSprite(6, 1));
    // Index 0 means that no effect is in the list, so the checks below would read the wrong entry.
    ASSERT_NE(effect_tail, 0);
    EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_MAKE);
    // Column 3 is the far cell of the chosen part, columns 2 and 3.
    EXPECT_EQ(effect_pool[effect_tail].x, CellHomeX(3));
    EXPECT_EQ(effect_pool[effect_tail].layer, EFFECT_LAYER_UNDER);
    PlayFrame();
    EXPECT_EQ(player.sprite, FakeSprite(6, 1)); // frame 2
    PlayFrame();
    EXPECT_EQ(player.sprite, FakeSprite(6, 2)); // frame 3
    for (int32_t frame = 4; frame <= 6; frame++) PlayFrame();
    EXPECT_EQ(CellAt(2, 1).kind, CELL_EMPTY);
    PlayFrame(); // 7: the cells appear, still
    EXPECT_EQ(CellAt(2, 1).kind, CELL_CHIP_LEFT);
    EXPECT_EQ(CellAt(3, 1).kind, CELL_CHIP_RIGHT);
    // The span is one less than the number of cells, and the offset counts from the left piece.
    EXPECT_EQ(CellAt(3, 1).bar_span, 1);
    EXPECT_EQ(CellAt(3, 1).bar_offset, 1);
    // The pictures of kind k run from (k - 1) * CHIP_FRAMES_PER_KIND to k * CHIP_FRAMES_PER_KIND -
    // 1. New cells hold the last one still, then start animating from the first at frame 16.
    EXPECT_EQ(CellAt(2, 1).anim_base, CELL_CHIP_LEFT * CHIP_FRAMES_PER_KIND - 1);
    EXPECT_EQ(CellAt(2, 1).animated, 0);
    EXPECT_EQ(player.sprite, FakeSprite(6, 0));
    for (int32_t frame = 8; frame <= 16; frame++) PlayFrame();
    EXPECT_EQ(CellAt(2, 1).anim_base, (CELL_CHIP_LEFT - 1) * CHIP_FRAMES_PER_KIND);
    EXPECT_EQ(CellAt(2, 1).animated, 1);
    EXPECT_EQ(play_state, PLAY_MAKE);
    PlayFrame(); // 17
    // Making hands over to the search for falls, so chips made over a gap drop next.
    EXPECT_EQ(play_state, PLAY_FIND_FALLS);
    EXPECT_EQ(player.make_slots[0].x, OFF_CANVAS_X);
}

TEST(RulesMake, BarMadeInTheAirFallsAsOne) {
    StartRuleBoard({"#######", "#P....#", "##...##", "#######"});
    PlayFrame(0, 0, BUTTON_DECIDE);
    PlayFrame();
    // Two steps choose columns 2 to 4, exactly the gap in the row below, so no piece has support
    // and the bar drops one row.
    Tap(1);
    Tap(1);
    PlayFrame(0, 0, BUTTON_DECIDE);
    EXPECT_GT(RunUntilStill(), 0);
    EXPECT_EQ(BoardText(7, 4), Lines({"#######", "#P....#", "##[=]##", "#######"}));
}

TEST(RulesMake, MakingWhileCarryingShowsTheCarryingPictures) {
    StartRuleBoard({"#######", "#c....#", "#P....#", "#######"});
    PlayFrame(0, 0, BUTTON_DECIDE);
    // The fixture sets pose_offset to 6, which moves the carrying pictures six columns on: making
    // shows column 7 here where FramesOfTheMaking sees column 1.
    EXPECT_EQ(player.sprite, FakeSprite(6, 6));
    PlayFrame();
    PlayFrame(0, 0, BUTTON_DECIDE);
    EXPECT_EQ(player.sprite, FakeSprite(6, 7));
}

} // namespace

// Breaking marked cells, and bombs blowing up in waves.
#include "tests/play/rules_fixture.h"

#include <algorithm>

#include "play/bombs.h"
#include "play/break.h"

namespace {

// The tests mark cells by hand and run the break step or the bomb code on small text boards, then
// compare the board drawn back as text with the expected one. The break step removes marked cells
// over several frames and hands over by changing play_state, to the search for falls or, when a
// bomb is marked, to the bombs. ExplodeBombs runs a single wave and UpdateBombSequence spaces the
// waves over frames. Effects, requested sounds, stone counts and player flags are globals, and
// StartRuleBoard sets up the board for each test.
void Mark(const Cells& cells) {
    for (auto [c, r] : cells) CellAt(c, r).marked = 1;
}

// Runs the break step until it hands over; returns the frames it took.
int32_t RunBreakStep() {
    play_state = PLAY_BREAK;
    // Twenty frames are more than the longest case needs (15), so -1 means the step did not hand
    // over.
    for (int32_t frame = 1; frame <= 20; frame++) {
        UpdateBreakStep();
        if (play_state != PLAY_BREAK) return frame;
    }
    return -1;
}

// One board before and after the break step, with the marks, the sounds requested, the state
// handed over to and the frames taken.
struct BreakCase {
    const char* name;
    Rows before;
    Cells marked;
    Rows after;
    Sounds sounds;
    int32_t next_state;
    int32_t frames;
};

// A plain break takes 15 frames. With a marked bomb the step ends in frame 5 and leaves the bomb
// on the board, still marked, for the bomb code to blow up.
const BreakCase break_cases[] = {
    {"chip vanishes",
     {"#####", "#.c.#", "#####"},
     {{2, 1}},
     {"#####", "#...#", "#####"},
     {SE_CHIP_BREAK},
     PLAY_FIND_FALLS,
     15},
    {"covered stone becomes a stone",
     {"#####", "#.O.#", "#####"},
     {{2, 1}},
     {"#####", "#.o.#", "#####"},
     {SE_CHIP_BREAK},
     PLAY_FIND_FALLS,
     15},
    {"middle of a bar leaves two singles",
     {"#######", "#.[=].#", "#######"},
     {{3, 1}},
     {"#######", "#.c.c.#", "#######"},
     {SE_CHIP_BREAK},
     PLAY_FIND_FALLS,
     15},
    {"end of a bar shortens it",
     {"#######", "#.[=].#", "#######"},
     {{2, 1}},
     {"#######", "#..[].#", "#######"},
     {SE_CHIP_BREAK},
     PLAY_FIND_FALLS,
     15},
    {"character breaks",
     {"#####", "#.P.#", "#####"},
     {{2, 1}},
     {"#####", "#...#", "#####"},
     {SE_PLAYER_BREAK},
     PLAY_FIND_FALLS,
     15},
    {"marked bomb hands over to the bombs in frame 5, the rest breaks",
     {"#####", "#cBc#", "#####"},
     {{1, 1}, {2, 1}, {3, 1}},
     {"#####", "#.B.#", "#####"},
     {SE_CHIP_BREAK},
     PLAY_BOMBS,
     5},
};

class RulesBreak : public testing::TestWithParam<BreakCase> {};

TEST_P(RulesBreak, BreaksMarkedCells) {
    const BreakCase& bc = GetParam();
    StartRuleBoard(bc.before);
    Mark(bc.marked);
    int32_t stones = stones_total;
    EXPECT_EQ(RunBreakStep(), bc.frames);
    EXPECT_EQ(play_state, bc.next_state);
    // The next state counts its frames from 0, so the step must leave the counter cleared.
    EXPECT_EQ(step_frame, 0);
    int32_t cols = static_cast<int32_t>(std::strlen(bc.before[0]));
    EXPECT_EQ(BoardText(cols, 3), Lines(bc.after));
    // Both lists are sorted, so the order of the requests does not matter.
    EXPECT_EQ(RequestedSounds(), Sorted(bc.sounds));
    EXPECT_EQ(stones_total, stones); // an uncovered stone was always counted
    // Row 1 is the one interior row of these three-row boards.
    for (int32_t c = 0; c < cols; c++) {
        const BoardCell& cell = CellAt(c, 1);
        EXPECT_EQ(cell.marked, cell.kind == CELL_BOMB ? 1 : 0) << "column " << c;
        if (cell.kind == CELL_STONE || IsChipKind(cell.kind)) {
            // The first animation frame of the cell's kind. A piece that changed kind, such as a
            // bar end left single, must have moved to its new frames.
            EXPECT_EQ(cell.anim_base, (cell.kind - 1) * CHIP_FRAMES_PER_KIND);
            EXPECT_EQ(cell.animated, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesBreak, testing::ValuesIn(break_cases), CaseName<BreakCase>);

TEST(RulesBreakCharacter, BrokenCharacterIsNoLongerDying) {
    StartRuleBoard({"#####", "#.P.#", "#####"});
    MarkPlayerHit();
    RunBreakStep();
    EXPECT_EQ(player_broken, 1);
    EXPECT_EQ(player_dying, 0);
    // Slot 0 is the head of the effect list, so a tail of 0 means that no effect was started.
    ASSERT_NE(effect_tail, 0);
    EXPECT_EQ(effect_pool[effect_tail].type, EFFECT_PLAYER_BREAK);
    EXPECT_EQ(effect_pool[effect_tail].x, CellHomeX(2) - 24);
    EXPECT_EQ(effect_pool[effect_tail].y, CellHomeY(1) - 24);
}

// The effects started since the pool was reset, in start order.
std::vector<EffectRecord> StartedEffects() {
    std::vector<EffectRecord> list;
    if (effect_tail == 0) return list;
    // Follows the links from the head instead of the slot numbers; the loop ends at the tail, and
    // the empty list was handled above.
    for (int32_t i = effect_pool[0].next;; i = effect_pool[i].next) {
        list.push_back(effect_pool[i]);
        if (i == effect_tail) break;
    }
    return list;
}

TEST(RulesBombs, BlastVisitsTheTwelveCellsInOrder) {
    // The bomb is at (3, 3). Its blast covers the cells at most two steps away, counting columns
    // plus rows, which makes twelve without the centre: 1, 3, 4, 3 and 1 from top to bottom.
    StartRuleBoard({"#######", "#cc^cc#", "#c[]jc#", "#cjBOc#", "#c(-)c#", "#c[=]c#", "#######"});
    CellAt(3, 3).marked = 1;
    // 0 means that the wave armed no further bomb.
    EXPECT_EQ(ExplodeBombs(), 0);
    std::vector<EffectRecord> effects = StartedEffects();
    ASSERT_EQ(effects.size(), 13u);
    EXPECT_EQ(effects[0].type, EFFECT_BOMB);
    EXPECT_EQ(effects[0].x, CellHomeX(3) - 24);
    EXPECT_EQ(effects[0].y, CellHomeY(3) - 24);
    EXPECT_EQ(effects[0].layer, EFFECT_LAYER_OVER);
    // Each cell's kind before the blast decides its effect type.
    const int32_t types[12] = {
        EFFECT_BLAST_SPIKES,       EFFECT_BLAST_CHIP_LEFT,   EFFECT_BLAST_CHIP_RIGHT,
        EFFECT_BLAST_JELLY,        EFFECT_BLAST_CHIP,        EFFECT_BLAST_JELLY,
        EFFECT_BLAST_COVER,        EFFECT_BLAST_CHIP,        EFFECT_BLAST_JELLY_LEFT,
        EFFECT_BLAST_JELLY_MIDDLE, EFFECT_BLAST_JELLY_RIGHT, EFFECT_BLAST_CHIP_MIDDLE};
    // Entry 0 is the bomb's own effect, so blast cell i is entry i + 1. The expected types run row
    // by row, from the spikes at (3, 1) to the bar middle at (3, 5).
    for (int32_t i = 0; i < 12; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(effects[i + 1].x, CellHomeX(3 + blast_offsets[i].dx));
        EXPECT_EQ(effects[i + 1].y, CellHomeY(3 + blast_offsets[i].dy));
        EXPECT_EQ(effects[i + 1].type, types[i]);
        EXPECT_EQ(effects[i + 1].layer, EFFECT_LAYER_UNDER);
    }
    EXPECT_EQ(RequestedSounds(), Sounds{SE_BOMB}); // the blasted cells are silent
    // What the blast missed keeps its pieces, made whole again.
    EXPECT_EQ(BoardText(7, 7),
              Lines({"#######", "#cc.cc#", "#c...c#", "#...o.#", "#c...c#", "#cc.cc#", "#######"}));
}

TEST(RulesBombs, WhatSurvivesABlast) {
    // Elevators, walls and bare stones stay within reach of the blast, a covered stone loses its
    // cover, and the spikes at (3, 4) go. The stone at (5, 3) lies behind a wall and the one at
    // (2, 1) is three steps away.
    StartRuleBoard({"#######", "#.oE..#", "#.O...#", "#oEB#o#", "#..^..#", "#..o..#", "#######"});
    CellAt(3, 3).marked = 1;
    int32_t stones = stones_total;
    EXPECT_EQ(ExplodeBombs(), 0);
    EXPECT_EQ(BoardText(7, 7),
              Lines({"#######", "#.oE..#", "#.o...#", "#oE.#o#", "#.....#", "#..o..#", "#######"}));
    // A covered stone is counted from the start, so uncovering it must not change the total.
    EXPECT_EQ(stones_total, stones);
    EXPECT_EQ(CellAt(2, 2).anim_base, (CELL_STONE - 1) * CHIP_FRAMES_PER_KIND);
}

TEST(RulesBombs, CellsOffTheBoardAreSkippedAndWallsStay) {
    // From (1, 1) the blast also points at column -1 and row -1, which must not be read as cells.
    StartRuleBoard({"#####", "#Bc.#", "#c..#", "#...#", "#####"});
    CellAt(1, 1).marked = 1;
    EXPECT_EQ(ExplodeBombs(), 0);
    EXPECT_EQ(BoardText(5, 5), Lines({"#####", "#...#", "#...#", "#...#", "#####"}));
    // Empty cells and walls get no effect of their own.
    EXPECT_EQ(StartedEffects().size(), 3u); // the bomb and its two chips
}

TEST(RulesBombs, BlastHitsTheCharacter) {
    StartRuleBoard({"######", "#B.P.#", "######"});
    CellAt(1, 1).marked = 1;
    // A leftover value, to show that the hit starts the timer again from 0.
    player.dying_timer = 7;
    ExplodeBombs();
    EXPECT_EQ(player_dying, 1);
    EXPECT_EQ(player.dying_timer, 0);
    // The blast marks the character but leaves it standing; its removal belongs to the break step.
    EXPECT_EQ(CellAt(3, 1).marked, 1);
    EXPECT_EQ(CellAt(3, 1).kind, CELL_PLAYER);
}

TEST(RulesBombs, ChainedBombsGoOffFiveFramesApartThenTheSequenceEnds) {
    // The second bomb lies two cells right of the first, the third two below the second:
    // the scan reaches each in the wave that arms it, and each still waits for the next.
    StartRuleBoard({"#########", "#.B.B...#", "#.......#", "#...B...#", "#########"});
    CellAt(2, 1).marked = 1;
    play_state = PLAY_BOMBS;
    // 0 means still there, since frames count from 1.
    int32_t gone_at[3] = {0, 0, 0};
    const CellPosition bombs[3] = {{2, 1}, {4, 1}, {4, 3}};
    int32_t ended_at = 0;
    for (int32_t frame = 1; frame <= 100 && ended_at == 0; frame++) {
        if (UpdateBombSequence()) ended_at = frame;
        for (int32_t i = 0; i < 3; i++)
            if (gone_at[i] == 0 && CellAt(bombs[i].col, bombs[i].row).kind != CELL_BOMB)
                gone_at[i] = frame;
    }
    EXPECT_EQ(gone_at[0], 1);
    EXPECT_EQ(gone_at[1], 6);
    EXPECT_EQ(gone_at[2], 11);
    // The last bomb goes off in frame 11 and the sequence runs 29 frames more, to frame 40.
    EXPECT_EQ(ended_at, 11 + 29);
    EXPECT_EQ(step_frame, 0);
    // The flag that holds an armed bomb back must not outlast the sequence on any cell.
    for (const BoardCell& cell : board_cells) {
        EXPECT_EQ(cell.stopping, 0);
    }
}

TEST(RulesBombs, TwoMarkedBombsGoOffInTheSameWave) {
    // The bombs are four columns apart, out of each other's reach, so each goes off by its own
    // mark.
    StartRuleBoard({"#######", "#B...B#", "#######"});
    CellAt(1, 1).marked = 1;
    CellAt(5, 1).marked = 1;
    EXPECT_EQ(ExplodeBombs(), 0);
    EXPECT_EQ(BoardText(7, 3), Lines({"#######", "#.....#", "#######"}));
}

TEST(RulesBombs, ArmedBombShowsItsStillLook) {
    StartRuleBoard({"######", "#B.B.#", "######"});
    CellAt(1, 1).marked = 1;
    // The second bomb is two columns away, just within reach. It is armed, not blown up, and the
    // result 1 tells that another wave is due.
    EXPECT_EQ(ExplodeBombs(), 1);
    const BoardCell& armed = CellAt(3, 1);
    EXPECT_EQ(armed.kind, CELL_BOMB);
    EXPECT_EQ(armed.marked, 1);
    EXPECT_EQ(armed.stopping, 0); // armed only within the wave
    // The last frame of the bomb's kind: its frames begin at (CELL_BOMB - 1) *
    // CHIP_FRAMES_PER_KIND, and this is one before the next kind's first.
    EXPECT_EQ(armed.anim_base, CELL_BOMB * CHIP_FRAMES_PER_KIND - 1);
    EXPECT_EQ(armed.graphic, FAKE_CHIP_FRAME + CELL_BOMB * CHIP_FRAMES_PER_KIND - 1);
}

} // namespace

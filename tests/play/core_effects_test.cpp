// The effect pool: its limit, reuse of ended records, timing and layers.
#include <gtest/gtest.h>

#include <vector>

#include "play/effects.h"
#include "shell/sound.h"
#include "tests/play/board_fixture.h"

namespace {

class Effects : public ::testing::Test {
  protected:
    void SetUp() override {
        UseNumberedPictures();
        ResetEffects();
        for (int32_t& request : se_requests) request = 0;
    }
};

// Record indexes from the head's successor up to the tail, in chain order.
std::vector<int32_t> ActiveChain() {
    std::vector<int32_t> chain;
    if (effect_tail == 0) return chain;
    for (int32_t i = effect_pool[0].next;; i = effect_pool[i].next) {
        chain.push_back(i);
        if (i == effect_tail) break;
    }
    return chain;
}

TEST_F(Effects, AFullPoolDropsTheEffectAndItsSoundUntilOneEnds) {
    SpawnEffect(EFFECT_STONE, 10, 20, EFFECT_LAYER_OVER); // 10 updates
    for (int32_t i = 1; i < 222; i++) SpawnEffect(EFFECT_BOMB, i, 0, EFFECT_LAYER_OVER);
    EXPECT_EQ(effect_tail, 222);
    se_requests[SE_STONE] = 0;
    SpawnEffect(EFFECT_STONE, 0, 0, EFFECT_LAYER_OVER);
    EXPECT_EQ(effect_tail, 222);
    EXPECT_EQ(se_requests[SE_STONE], 0);

    for (int32_t i = 0; i < 11; i++) UpdateEffects(); // the stone ends, the bombs go on
    EXPECT_EQ(effect_pool[1].active, 0);
    EXPECT_EQ(effect_pool[1].x, -9999);
    SpawnEffect(EFFECT_STONE, 5, 6, EFFECT_LAYER_UNDER);
    EXPECT_EQ(effect_tail, 1); // the ended record is the next one taken
    EXPECT_EQ(effect_pool[1].active, 1);
    EXPECT_EQ(effect_pool[1].x, 5);
    EXPECT_EQ(se_requests[SE_STONE], 1);
    const std::vector<int32_t> chain = ActiveChain();
    ASSERT_EQ(chain.size(), 222u);
    for (int32_t i = 0; i < 221; i++) EXPECT_EQ(chain[i], i + 2); // start order kept
    EXPECT_EQ(chain.back(), 1);
}

TEST_F(Effects, EndingInTheMiddleKeepsTheOthersInStartOrder) {
    SpawnEffect(EFFECT_BOMB, 0, 0, EFFECT_LAYER_OVER);   // record 1, 18 updates
    SpawnEffect(EFFECT_STONE, 0, 0, EFFECT_LAYER_OVER);  // record 2, 10 updates
    SpawnEffect(EFFECT_SPIKES, 0, 0, EFFECT_LAYER_OVER); // record 3, 8 updates
    SpawnEffect(EFFECT_BOMB, 0, 0, EFFECT_LAYER_UNDER);  // record 4
    for (int32_t i = 0; i < 9; i++) UpdateEffects();     // the spikes end at update 9
    EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(effect_pool[4].next, 3); // the ended record is the first free one
    SpawnEffect(EFFECT_SWEEP, 0, 0, EFFECT_LAYER_OVER);
    EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{1, 2, 4, 3}));
}

TEST_F(Effects, EachTypeShowsItsFramesForItsTicks) {
    struct Case {
        int32_t type, frames, ticks, sound;
    };
    const Case cases[] = {
        {EFFECT_STONE, 10, 1, SE_STONE},  {EFFECT_PUNCH, 2, 2, -1},
        {EFFECT_BOMB, 9, 2, SE_BOMB},     {EFFECT_BLAST_JELLY_RIGHT, 14, 2, -1},
        {EFFECT_SWEEP, 9, 1, SE_SWEEP},   {EFFECT_WARP, 8, 1, SE_WARP},
        {EFFECT_REDO_REFUSED, 10, 2, -1}, {EFFECT_PLAYER_BREAK, 9, 2, SE_PLAYER_BREAK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ResetEffects();
        for (int32_t& request : se_requests) request = 0;
        SpawnEffect(c.type, 40, 50, EFFECT_LAYER_OVER);
        for (int32_t s = 0; s < SE_SLOT_COUNT; s++) EXPECT_EQ(se_requests[s], s == c.sound);
        EXPECT_EQ(effect_pool[1].graphic, FAKE_EFFECT_BASE + 30 * c.type);
        // Drawn from the first update on, one frame per `ticks` updates, then gone.
        for (int32_t update = 1; update <= c.frames * c.ticks; update++) {
            UpdateEffects();
            ASSERT_EQ(effect_draw_counts[1], 1) << update;
            ASSERT_EQ(effect_pool[1].x, 40) << update;
            ASSERT_EQ(effect_pool[1].graphic,
                      FAKE_EFFECT_BASE + 30 * c.type + (update - 1) / c.ticks)
                << update;
        }
        UpdateEffects();
        EXPECT_EQ(effect_pool[1].x, -9999); // listed once more, off the canvas
        EXPECT_EQ(effect_tail, 0);
        UpdateEffects();
        EXPECT_EQ(effect_draw_counts[1], 0);
    }
}

TEST_F(Effects, DrawListsFollowTheLayers) {
    SpawnEffect(EFFECT_BREAK, 0, 0, EFFECT_LAYER_OVER);
    SpawnEffect(EFFECT_BLAST_COVER, 0, 0, EFFECT_LAYER_UNDER);
    SpawnEffect(EFFECT_STONE, 0, 0, EFFECT_LAYER_OVER);
    UpdateEffects();
    ASSERT_EQ(effect_draw_counts[0], 1);
    ASSERT_EQ(effect_draw_counts[1], 2);
    EXPECT_EQ(effect_draw_lists[0][0], 2);
    EXPECT_EQ(effect_draw_lists[1][0], 1);
    EXPECT_EQ(effect_draw_lists[1][1], 3); // newest last, drawn on top
}

} // namespace

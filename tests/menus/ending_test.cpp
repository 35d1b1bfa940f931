// The ending: music on its first frame, leaving no earlier than frame 500, the strips.
#include "tests/menus/menu_frames.h"

#include "shell/transition.h"

#include <gtest/gtest.h>

namespace {

// Runs the ending scene frame by frame with made-up picture and music handles, so that no files
// are needed. UpdateEnding handles the music, the timer and leaving, while AnimateEnding steps the
// strips on a counter of its own. Both work on globals, which SetUp puts back to the start through
// ResetEnding.
constexpr int32_t FAKE_ENDING_MUSIC = 4242;

class Ending : public ::testing::Test {
  protected:
    void SetUp() override {
        MenusLoadPhase();
        for (int32_t f = 0; f < ENDING_STRIP_FRAMES; f++) {
            ending_top_frames[f] = 300 + f;
            ending_bottom_frames[f] = 400 + f;
        }
        // The reset gives the strips the picture of frame 0, so the fake frame tables have to be
        // filled before it.
        ResetEnding();
        bgm_handles[BGM_ENDING] = FAKE_ENDING_MUSIC; // lets PlayBgm show what it started
        current_bgm = 0;
        scene = SCENE_ENDING;
    }
    void TearDown() override { bgm_handles[BGM_ENDING] = 0; }

    // One frame of the ending scene as the frame loop runs it.
    void Frame(bool decide) {
        SetInput({0, 0, decide});
        UpdateEnding();
        AnimateEnding();
    }
};

TEST_F(Ending, MusicStartsOnTheFirstFrame) {
    Frame(false);
    EXPECT_EQ(current_bgm, BGM_ENDING);
}

TEST_F(Ending, DecideHeldThroughoutLeavesOnFrame500) {
    // Frames 1 to 499 must stay in the ending even with decide held. Frame 500 then leaves without
    // a fresh press, and without an effect sound.
    for (int32_t frame = 1; frame < ENDING_MIN_FRAMES; frame++) {
        Frame(true);
        ASSERT_EQ(scene, SCENE_ENDING) << "frame " << frame;
    }
    Frame(true);
    EXPECT_EQ(scene, SCENE_TRANSITION);
    EXPECT_EQ(next_scene, SCENE_TITLE);
    EXPECT_EQ(current_bgm, BGM_NONE);
    EXPECT_EQ(ending_timer, 0);
    for (int32_t slot = 0; slot < SE_SLOT_COUNT; slot++) EXPECT_EQ(se_requests[slot], 0);
}

TEST_F(Ending, TimerStopsPastItsMinimumAndTheEndingWaitsForDecide) {
    // The timer parks one past the minimum, so a long wait neither overflows it nor brings back
    // the first frame that starts the music.
    for (int32_t frame = 0; frame < 100000; frame++) Frame(false);
    EXPECT_EQ(scene, SCENE_ENDING);
    EXPECT_EQ(ending_timer, ENDING_MIN_FRAMES + 1);
    current_bgm = BGM_NONE; // the music has long ended; it must not start again
    Frame(false);
    EXPECT_EQ(current_bgm, BGM_NONE);
    Frame(true);
    EXPECT_EQ(scene, SCENE_TRANSITION);
}

TEST_F(Ending, StripsStepEveryFiveFramesTogether) {
    for (int32_t call = 1; call <= 70; call++) {
        AnimateEnding();
        // With a step of five, calls 1 to 4 give frame 0 and call 5 gives frame 1; the remainder
        // wraps after the last frame.
        int32_t expected = (call / ENDING_STRIP_STEP) % ENDING_STRIP_FRAMES;
        ASSERT_EQ(ending_sprites[ENDING_TOP_STRIP].frame, expected) << call;
        ASSERT_EQ(ending_sprites[ENDING_TOP_STRIP].picture, 300 + expected) << call;
        ASSERT_EQ(ending_sprites[ENDING_BOTTOM_STRIP].picture, 400 + expected) << call;
        ASSERT_EQ(ending_sprites[ENDING_STILL].frame, 0);
    }
}

TEST_F(Ending, ResetPutsEverythingBackAtTheStart) {
    for (int32_t frame = 0; frame < 123; frame++) Frame(false);
    ResetEnding();
    EXPECT_EQ(ending_timer, 0);
    EXPECT_EQ(ending_anim_counter, 0);
    EXPECT_EQ(ending_sprites[ENDING_TOP_STRIP].frame, 0);
    EXPECT_EQ(ending_sprites[ENDING_TOP_STRIP].picture, 300);
    EXPECT_EQ(ending_sprites[ENDING_BOTTOM_STRIP].picture, 400);
    Frame(false);
    EXPECT_EQ(current_bgm, BGM_ENDING); // a later ending starts its music again
}

} // namespace

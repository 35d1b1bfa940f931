// The whole shell run through WinMain, into the title, on the headless backend: start-up, exits,
// soft reset and pacing. A frame hook sees the game between frames and feeds keys.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "menus/title.h"
#include "shell/draw_scene.h"
#include "shell/scene.h"
#include "shell/transition.h"
#include "tests/shell/game_run.h"
#include "tests/support/game_dir.h"

namespace {

// Frames 1 to 6 are the load phase; frame 6 already ends in the title.
constexpr int FIRST_TITLE_FRAME = 6;

} // namespace

TEST(Scenario, FirstStartShowsLoadingReachesTitleAndEscapeSavesDefaults) {
    TempGameDir dir;
    GameRun run;
    std::vector<uint32_t> first_frame;
    run.before_frame = [&](int k) {
        if (k == 1) {
            int width = 0, height = 0;
            const uint32_t* pixels = HeadlessPresented(&width, &height);
            if (pixels) first_frame.assign(pixels, pixels + width * height);
        }
        if (k == FIRST_TITLE_FRAME + 2) HeadlessSetKey(KIT_KEY_ESCAPE, true);
    };
    Start(run);
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(first_frame.size(), 320u * 240u);
    int lit = 0; // the loading picture lies at (8, 8) on a black canvas
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 320; x++) {
            if ((first_frame[y * 320 + x] & 0xFFFFFF) == 0) continue;
            lit++;
            EXPECT_TRUE(x >= 8 && y >= 8) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 0);
    ASSERT_EQ(run.scenes.size(), size_t(FIRST_TITLE_FRAME + 2)); // the Escape frame ends the run
    EXPECT_EQ(run.scenes[0], SCENE_LOAD);
    for (int k = 1; k < FIRST_TITLE_FRAME; k++) EXPECT_EQ(run.scenes[k], SCENE_LOAD) << k;
    EXPECT_EQ(run.scenes[FIRST_TITLE_FRAME], SCENE_TITLE);
    EXPECT_EQ(dir.read("save_files/screen.dat"), Words({99, 0, 1}));
    EXPECT_EQ(dir.read("save_files/save.dat"), DefaultProgressFile());
    EXPECT_EQ(dir.read("save_files/config.dat"), DefaultConfigFile());
}

TEST(Scenario, SoftResetOnSpace) {
    struct Case {
        const char* name;
        int space_from, space_until; // frames with Space held
        int title_frame;             // first frame that ends in the title
    };
    const Case cases[] = {
        {"held from the start until frame 6", 0, 6, 12},
        {"held in the loading frame only", 0, 0, FIRST_TITLE_FRAME},
        {"pressed in the load phase", 2, 4, FIRST_TITLE_FRAME},
        {"pressed in the title", 9, 9, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempGameDir dir;
        GameRun run;
        run.before_frame = [&](int k) {
            HeadlessSetKey(KIT_KEY_SPACE, k >= c.space_from && k <= c.space_until);
            if (k == 20) HeadlessSetKey(KIT_KEY_ESCAPE, true);
        };
        Start(run);
        ASSERT_GE(run.scenes.size(), 20u);
        int first_title = -1;
        for (int k = 0; k < 20; k++) {
            if (run.scenes[k] == SCENE_TITLE && first_title < 0) first_title = k;
            if (k >= c.space_from && k <= c.space_until) {
                EXPECT_NE(run.scenes[k], SCENE_TITLE) << k; // never ends a frame in the title
            }
        }
        if (c.space_from < 9) {
            EXPECT_EQ(first_title, c.title_frame);
        }
        EXPECT_EQ(run.scenes[c.title_frame], SCENE_TITLE);
    }
}

TEST(Scenario, SpaceInTheFrameOfTheExitItemReloadsAndWritesNothing) {
    TempGameDir dir;
    GameRun run;
    int32_t scene_after_exit_frame = 0;
    bool written_by_then = true;
    run.before_frame = [&](int k) {
        // In the title: up wraps to the exit item, then decide with Space held as well.
        HeadlessSetKey(KIT_KEY_UP, k == 8);
        HeadlessSetKey(KIT_KEY_Z, k == 12);
        HeadlessSetKey(KIT_KEY_SPACE, k == 12);
        if (k == 13) {
            scene_after_exit_frame = scene;
            written_by_then = dir.exists("save_files/screen.dat");
        }
        if (k == 30) HeadlessRequestQuit();
    };
    Start(run);
    EXPECT_EQ(scene_after_exit_frame, SCENE_LOAD);
    EXPECT_FALSE(written_by_then);
    EXPECT_EQ(run.pumps, 31); // the run went on until the quit
    EXPECT_EQ(title_item, 0); // the load phase put the title cursor back
}

TEST(Scenario, TheExitItemEndsTheRunWithTheSavingExit) {
    TempGameDir dir;
    GameRun run;
    run.before_frame = [&](int k) {
        HeadlessSetKey(KIT_KEY_UP, k == 8);
        HeadlessSetKey(KIT_KEY_Z, k == 12);
    };
    Start(run);
    EXPECT_EQ(run.pumps, 13);
    EXPECT_EQ(scene, SCENE_EXIT); // the frame that set it ended the loop
    EXPECT_EQ(dir.read("save_files/config.dat"), DefaultConfigFile());
}

TEST(Pacing, FramesAreReleasedOnTheWindowSchedule) {
    TempGameDir dir;
    GameRun run;
    run.before_frame = [](int k) {
        if (k == 40) Sleep(99); // a slow frame: the next ones catch up on the schedule
        if (k == 200) HeadlessRequestQuit();
    };
    Start(run);
    // The first load frame restarts the window (after its loaders); frame k of a window is
    // released k * 1000 / 60 ms after the window's start.
    const uint32_t start = run.clock[1];
    for (int k = 1; k <= 39; k++) EXPECT_EQ(run.clock[1 + k] - start, uint32_t(k * 1000 / 60)) << k;
    // Frame 40 starts 99 ms late: it and the frames after it do not sleep until the
    // schedule has caught up with the clock.
    for (int k = 40; k <= 44; k++) EXPECT_EQ(run.clock[1 + k] - start, 749u) << k;
    for (int k = 45; k <= 60; k++)
        EXPECT_EQ(run.clock[1 + k] - start, uint32_t(k * 1000 / 60)) << k;
    // A new window begins with the 61st frame; lateness is not carried beyond the window.
    for (int k = 61; k <= 120; k++) {
        EXPECT_EQ(run.clock[1 + k] - start, 1000u + uint32_t((k - 60) * 1000 / 60)) << k;
    }
}

TEST(Scenario, EscapeAndTheCloseButtonInTheTitleWriteAllThree) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "escape");
        TempGameDir dir;
        GameRun run;
        run.before_frame = [&](int k) {
            if (k != 8) return;
            if (close) {
                HeadlessPressClose();
            } else {
                HeadlessSetKey(KIT_KEY_ESCAPE, true);
            }
        };
        Start(run);
        EXPECT_EQ(run.pumps, 9);
        EXPECT_EQ(run.scenes.back(), SCENE_TITLE);
        EXPECT_EQ(dir.read("save_files/screen.dat"), Words({99, 0, 1}));
        EXPECT_EQ(dir.read("save_files/save.dat"), DefaultProgressFile());
        EXPECT_EQ(dir.read("save_files/config.dat"), DefaultConfigFile());
    }
}

TEST(Pacing, LatenessIsNotCarriedBeyondTheWindow) {
    TempGameDir dir;
    GameRun run;
    run.before_frame = [](int k) {
        if (k == 58) Sleep(400); // too late to catch up before the window ends
        if (k == 130) HeadlessRequestQuit();
    };
    Start(run);
    const uint32_t start = run.clock[1];
    EXPECT_EQ(run.clock[58] - start, 57u * 1000 / 60);
    for (int k = 58; k <= 60; k++) EXPECT_EQ(run.clock[1 + k] - start, 950u + 400u) << k;
    // The 61st frame starts the next window at the clock as it stands.
    for (int k = 61; k <= 120; k++) {
        EXPECT_EQ(run.clock[1 + k] - start, 1350u + uint32_t((k - 60) * 1000 / 60)) << k;
    }
}

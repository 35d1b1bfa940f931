// The whole shell run through WinMain on the headless backend: start-up, exits, soft
// reset and pacing. A frame hook sees the game between frames and feeds keys.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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

namespace {} // namespace

TEST(Startup, ScreenRecordGivesTheWindowAndIsWrittenBack) {
    struct Case {
        const char* name;
        std::string file; // empty: no file
        bool answer_yes;
        int asked;
        int width, height, fullscreen;
        int32_t written_mode, written_scale;
    };
    // The window is 320 * (written_scale + 1) wide in each row: scale 0 gives 320 and scale 3
    // gives 1280. The scale follows from the mode, and the stored one is replaced. Mode 0 asks,
    // and a yes gives full screen for this run while 0 is still written; mode 5 is full screen
    // without asking. A file of one word counts as missing despite its mark 99.
    const Case cases[] = {
        {"missing, No", "", false, 1, 640, 480, 0, 0, 1},
        {"missing, Yes", "", true, 1, 640, 480, 1, 0, 1},
        {"mark 98", Words({98, 3, 2}), false, 1, 640, 480, 0, 0, 1},
        {"mode 0 asks every start", Words({99, 0, 0}), true, 1, 640, 480, 1, 0, 1},
        {"mode 1", Words({99, 1, 3}), false, 0, 320, 240, 0, 1, 0},
        {"mode 2, stored scale 3 ignored", Words({99, 2, 3}), false, 0, 640, 480, 0, 2, 1},
        {"mode 3", Words({99, 3, 0}), false, 0, 960, 720, 0, 3, 2},
        {"mode 4", Words({99, 4, 0}), false, 0, 1280, 960, 0, 4, 3},
        {"mode 5", Words({99, 5, 0}), false, 0, 640, 480, 1, 5, 1},
        {"mode -3 clamped to 0", Words({99, -3, 7}), false, 1, 640, 480, 0, 0, 1},
        {"mode 9 clamped to 5", Words({99, 9, 7}), false, 0, 640, 480, 1, 5, 1},
        {"short file with mark 99", Words({99}), false, 1, 640, 480, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempGameDir dir;
        if (!c.file.empty()) dir.write("save_files/screen.dat", c.file);
        GameRun run;
        run.before_frame = [](int k) {
            if (k == 0) HeadlessRequestQuit(); // the saving exit before the first frame
        };
        Start(run, c.answer_yes);
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(HeadlessAskCount(), c.asked);
        const HeadlessWindow window = HeadlessWindowState();
        EXPECT_EQ(window.width, c.width);
        EXPECT_EQ(window.height, c.height);
        EXPECT_EQ(window.fullscreen, c.fullscreen);
        EXPECT_STREQ(window.caption, "Vitralune");
        EXPECT_EQ(dir.read("save_files/screen.dat"), Words({99, c.written_mode, c.written_scale}));
    }
}

TEST(Startup, FullScreenScalingFollowsTheWidestDisplayMode) {
    struct Case {
        std::vector<int> widths;
        int nearest;
    };
    // The widest mode decides, wherever it stands in the list: 1920 between 1366 and 1280 gives 1,
    // while 2000 after 1920 gives 0. 1920 is six times the canvas width of 320, whereas 1366 and
    // 2000 leave a remainder. An empty list gives 1.
    const Case cases[] = {
        {{}, 1}, {{1920}, 1}, {{1366}, 0}, {{1366, 1920, 1280}, 1}, {{1920, 2000}, 0}};
    for (const Case& c : cases) {
        TempGameDir dir;
        GameRun run;
        run.before_frame = [](int) { HeadlessRequestQuit(); };
        // The yes answer is what brings up full screen here, as there is no screen record to
        // choose a mode.
        Start(run, true, c.widths);
        EXPECT_EQ(HeadlessWindowState().nearest, c.nearest) << c.widths.size();
    }
}

TEST(Scenario, ExitsAndWhetherTheyWriteTheRecords) {
    enum Action { QUIT, ESCAPE, CLOSE, ANY_KEY };
    struct Case {
        const char* name;
        Action action;
        int frame; // the action comes before this frame
        bool link_assets;
        bool writes;
    };
    // The frame numbers place each action: 0 is the loading frame, 2 and 3 fall in the load phase,
    // and 7 is the error scene, reached because the pictures are missing. Leaving before the load
    // has failed still writes the three records; leaving from the error scene writes none.
    const Case cases[] = {
        {"quit before the first frame", QUIT, 0, false, true},
        {"quit in the load phase", QUIT, 3, false, true},
        {"escape in the loading frame", ESCAPE, 0, false, true},
        {"close button in the load phase", CLOSE, 2, false, true},
        {"the error scene after a failed load", ANY_KEY, 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempGameDir dir(c.link_assets);
        // A file that differs from what the game would write: an exit that writes replaces it.
        const std::string old_screen = Words({99, 2, 0});
        dir.write("save_files/screen.dat", old_screen);
        GameRun run;
        run.before_frame = [&](int k) {
            // The hook runs before every frame, so the action has to be limited to its own one.
            if (k != c.frame) return;
            switch (c.action) {
            case QUIT: HeadlessRequestQuit(); break;
            case ESCAPE: HeadlessSetKey(KIT_KEY_ESCAPE, true); break;
            case CLOSE: HeadlessPressClose(); break;
            case ANY_KEY: HeadlessSetKey(KIT_KEY_Z, true); break;
            }
        };
        Start(run);
        EXPECT_EQ(run.result, 0);
        // The hook is called for frames 0 to c.frame, which makes c.frame + 1 pumps. One more
        // would mean that the game ran on after the action.
        EXPECT_EQ(run.pumps, c.frame + 1); // the action ended the run in its frame
        if (c.writes) {
            // Mode 2 is written with scale 1, so the change from the old 0 proves that the file
            // was replaced.
            EXPECT_EQ(dir.read("save_files/screen.dat"), Words({99, 2, 1}));
            EXPECT_EQ(dir.read("save_files/save.dat"), DefaultProgressFile());
            EXPECT_EQ(dir.read("save_files/config.dat"), DefaultConfigFile());
        } else {
            EXPECT_EQ(dir.read("save_files/screen.dat"), old_screen);
            EXPECT_FALSE(dir.exists("save_files/save.dat"));
            EXPECT_FALSE(dir.exists("save_files/config.dat"));
        }
    }
}

TEST(Scenario, TheErrorSceneFollowsAFailedLoadAlsoWithSpaceHeld) {
    TempGameDir dir(false); // no pictures: the load functions fail
    GameRun run;
    run.before_frame = [](int k) {
        // Space is held from the first frame, so it is down during the load phase and when that
        // phase fails. Z joins at frame 7 to end the error scene.
        HeadlessSetKey(KIT_KEY_SPACE, true);
        if (k >= 7) HeadlessSetKey(KIT_KEY_Z, true);
    };
    Start(run);
    EXPECT_EQ(run.result, 0);
    // Frame 6 ends the load phase in -1, where Space does nothing; frame 7 shows the error
    // pictures, becomes -99 and ends the run after the key without another pump.
    ASSERT_EQ(run.scenes.size(), 7u);
    EXPECT_EQ(run.scenes[5], SCENE_LOAD);
    EXPECT_EQ(run.scenes[6], SCENE_LOAD_FAILED);
    // OnPump stores a scene at the pump after its frame. Frame 7 has no later pump, so its result
    // is read from the global instead.
    EXPECT_EQ(scene, SCENE_ERROR);
    EXPECT_FALSE(dir.exists("save_files/screen.dat"));
}

TEST(DrawScene, FlashLiesUnderTheOverlayWhichOnlyScreensFromTheTitleOnShow) {
    struct Case {
        int32_t scene;
        bool overlay;
    };
    const Case cases[] = {
        {SCENE_START, false},     {SCENE_LOAD, false},        {SCENE_TITLE, true},
        {SCENE_TRANSITION, true}, {SCENE_PLAY, true},         {SCENE_EDITOR, true},
        {SCENE_ENDING, true},     {SCENE_LOAD_FAILED, false}, {SCENE_ERROR, false}};
    TempGameDir dir(false);
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    const int32_t target = MakeScreen(320, 240, FALSE);
    // An overlay that covers everything, so the order shows in every pixel.
    const int32_t red_overlay = MakeScreen(320, 240, FALSE);
    SetDrawScreen(red_overlay);
    DrawBox(0, 0, 320, 240, GetColor(255, 0, 0), TRUE);
    // WinMain does not run in this test, so the colour and the overlay that DrawScene uses are set
    // by hand, after DxLib_Init has made drawing possible.
    white_color = static_cast<int32_t>(GetColor(255, 255, 255));
    frame_overlay = red_overlay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The target has to be selected before it is cleared, and clearing removes the previous
        // case's pixels, which would otherwise show through where nothing is drawn.
        SetDrawScreen(target);
        ClearDrawScreen();
        scene = c.scene;
        shown_scene = 0; // a wipe over nothing: the tiles alone
        // DrawScene uses up the flash request and sets it back to 0, so it is raised again for
        // each case.
        clear_flash = 1;
        DrawScene();
        EXPECT_EQ(clear_flash, 0);
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        ASSERT_EQ(KitGraphPixels(target, &pixels, &width, &height, &pitch), 0);
        // One sample is the canvas centre, inside the flash box, and the other is (5, 5), outside
        // it. With the overlay on top both are red; without it the flash leaves white in the
        // centre and black at the edge.
        const uint32_t in_box = pixels[120 * pitch + 160] & 0xFFFFFF;
        const uint32_t outside = pixels[5 * pitch + 5] & 0xFFFFFF;
        EXPECT_EQ(in_box, c.overlay ? 0xFF0000u : 0xFFFFFFu);
        EXPECT_EQ(outside, c.overlay ? 0xFF0000u : 0u);
        // the flash box's corners: (24, 10) inside, (296, 230) outside
        if (!c.overlay) {
            EXPECT_EQ(pixels[10 * pitch + 24] & 0xFFFFFF, 0xFFFFFFu);
            // The right and bottom edges are exclusive: the last white pixel is (295, 229), and
            // the next one down or to the right is black.
            EXPECT_EQ(pixels[229 * pitch + 295] & 0xFFFFFF, 0xFFFFFFu);
            EXPECT_EQ(pixels[230 * pitch + 295] & 0xFFFFFF, 0u);
            EXPECT_EQ(pixels[229 * pitch + 296] & 0xFFFFFF, 0u);
        }
    }
    DxLib_End();
}

TEST(Scenario, AFailedWriteAtExitKeepsTheOldFileAndTheOthersAreStillWritten) {
    TempGameDir dir(false);
    // This record is valid but old: version 101, its first two masks swapped, volumes 1 and 2. It
    // shows that an exit before the first frame writes back what was loaded and not the defaults.
    dir.write("save_files/config.dat",
              Words({99, 1, 2, 0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 1, 101}));
    dir.write("save_files/screen.dat.tmp/blocker", ""); // the safe write cannot make its file
    dir.write("save_files/screen.dat", Words({99, 3, 2}));
    GameRun run;
    run.before_frame = [](int k) {
        if (k == 0) HeadlessRequestQuit();
    };
    Start(run);
    EXPECT_EQ(run.result, 0);
    // The new contents go to the .tmp name first, so a failure there leaves the existing record
    // untouched.
    EXPECT_EQ(dir.read("save_files/screen.dat"), Words({99, 3, 2}));
    EXPECT_EQ(dir.read("save_files/save.dat"), DefaultProgressFile());
    // config.dat was read at start and is written back, upgraded to version 102
    EXPECT_EQ(dir.read("save_files/config.dat"),
              Words({99, 1, 2, 0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 1, 102}));
    // A write that succeeds leaves no temporary file behind.
    EXPECT_FALSE(dir.exists("save_files/save.dat.tmp"));
}

TEST(Scenario, NoSaveFolderMakesEveryWriteFailWithoutAWord) {
    TempGameDir dir(false);
    // The folder is removed before the run, so there is no place for the three records or their
    // temporary files.
    std::filesystem::remove_all(dir.file("save_files"));
    GameRun run;
    run.before_frame = [](int k) {
        if (k == 0) HeadlessSetKey(KIT_KEY_ESCAPE, true);
    };
    Start(run);
    // The failed writes do not change the result of WinMain, and the single pump shows that Escape
    // still ended the run in its first frame.
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.pumps, 1);
    // Saving does not create the folder when it is missing.
    EXPECT_FALSE(dir.exists("save_files"));
}

// The frames-per-second figure, the load phase and the tile wipe's frame timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit_map_menu.h"
#include "editor/editor.h"
#include "editor/name_entry.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "menus/config_menu.h"
#include "menus/ending.h"
#include "menus/level_select.h"
#include "menus/title.h"
#include "play/board.h"
#include "play/board_draw.h"
#include "play/effects.h"
#include "play/pause_menu.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage.h"
#include "play/stage_clear.h"
#include "shell/fps.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"
#include "tests/support/game_dir.h"

TEST(FpsFigure, WindowTimesGiveTheShownFigure) {
    struct Case {
        int32_t elapsed_ms;
        int32_t figure;
    };
    const Case cases[] = {{0, 0},     {1, 99},    {600, 99},  {601, 99},  {606, 99},  {607, 98},
                          {1000, 60}, {1001, 59}, {2000, 30}, {4000, 15}, {60000, 1}, {60001, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FpsFigure(FpsOfWindow(c.elapsed_ms)), c.figure) << c.elapsed_ms << " ms";
    }
    EXPECT_EQ(FpsFigure(-5.0f), 0);
    EXPECT_EQ(FpsFigure(1e30f), 99);
}

namespace {

std::vector<int> calls;
int32_t result_of[4];
int32_t First() {
    calls.push_back(0);
    return result_of[0];
}
int32_t Second() {
    calls.push_back(1);
    return result_of[1];
}
int32_t Third() {
    calls.push_back(2);
    return result_of[2];
}
int32_t Fourth() {
    calls.push_back(3);
    return result_of[3];
}

} // namespace

TEST(LoadPhase, EveryFunctionIsCalledAlsoAfterAFailure) {
    const LoadFunction table[] = {First, Second, Third, Fourth};
    struct Case {
        int32_t results[4];
        int32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0}, {{-1, 0, 0, 0}, -1}, {{0, 0, 0, -1}, -1}, {{0, 5, 0, 0}, -1}};
    for (const Case& c : cases) {
        calls.clear();
        for (int i = 0; i < 4; i++) result_of[i] = c.results[i];
        EXPECT_EQ(CallLoadFunctions(table, 4), c.expected);
        EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(LoadPhase, SixFramesThenTitleOrTheErrorScene) {
    for (int32_t result : {0, -1}) {
        SCOPED_TRACE(result);
        scene = SCENE_LOAD;
        load_frame = 0;
        assets_loaded = 1; // the loaders only reset their state
        load_result = result;
        std::vector<int32_t> scenes;
        for (int frame = 0; frame < 6; frame++) {
            UpdateLoadPhase();
            scenes.push_back(scene);
        }
        const int32_t end = result == 0 ? SCENE_TITLE : SCENE_LOAD_FAILED;
        EXPECT_EQ(scenes, (std::vector<int32_t>{20, 20, 20, 20, 20, end}));
        EXPECT_EQ(load_frame, 0);
        EXPECT_EQ(load_result, result); // never cleared
    }
}

namespace {

// A wipe from the title to a scene nothing keeps alive; per frame after the start: the scene,
// the half, the first and last column's frames.
struct WipeFrame {
    int32_t scene;
    int32_t shown;
    int32_t column0;
    int32_t column11;
};

WipeFrame Snapshot() {
    return {scene, shown_scene, transition_tiles[0][0].frame, transition_tiles[11][9].frame};
}

} // namespace

TEST(Transition, FrameTimingOfTheFortyFrameWipe) {
    assets_loaded = 1;
    LoadTransition();
    scene = SCENE_TITLE;
    StartTransition(SCENE_EDITOR); // frame F
    EXPECT_EQ(scene, SCENE_TRANSITION);
    EXPECT_EQ(shown_scene, SCENE_TITLE);
    std::vector<WipeFrame> frames(41);
    for (int k = 1; k <= 40; k++) {
        UpdateTransition();
        frames[k] = Snapshot();
    }
    // Column 0 moves first in F+1 and is closed in F+8; column 11 moves first in F+12 and is
    // closed in F+19.
    EXPECT_EQ(frames[1].column0, 1);
    EXPECT_EQ(frames[7].column0, 7);
    EXPECT_EQ(frames[8].column0, 8);
    EXPECT_EQ(frames[11].column11, 0);
    EXPECT_EQ(frames[12].column11, 1);
    EXPECT_EQ(frames[18].column11, 7);
    EXPECT_EQ(frames[19].column11, 8);
    for (int k = 1; k <= 19; k++) EXPECT_EQ(frames[k].shown, SCENE_TITLE) << k;
    // F+20 switches halves; the tiles open in F+21 to F+39 in the same column order.
    EXPECT_EQ(frames[20].shown, SCENE_EDITOR);
    EXPECT_EQ(frames[20].column0, 8);
    EXPECT_EQ(frames[21].column0, 7);
    EXPECT_EQ(frames[28].column0, 0);
    EXPECT_EQ(frames[32].column11, 7);
    EXPECT_EQ(frames[38].column11, 1);
    EXPECT_EQ(frames[39].column11, 0);
    for (int k = 1; k <= 39; k++) EXPECT_EQ(frames[k].scene, SCENE_TRANSITION) << k;
    EXPECT_EQ(frames[40].scene, SCENE_EDITOR);
}

TEST(Transition, ALoadPhaseAbandonsTheWipe) {
    assets_loaded = 1;
    LoadTransition();
    scene = SCENE_TITLE;
    StartTransition(SCENE_PLAY);
    for (int k = 0; k < 5; k++) UpdateTransition();
    clear_flash = 1;
    LoadTransition();
    EXPECT_EQ(shown_scene, 0);
    EXPECT_EQ(next_scene, 0);
    EXPECT_EQ(wipe_timer, 0);
    EXPECT_EQ(wipe_opening, 0);
    EXPECT_EQ(clear_flash, 0);
}

TEST(Transition, TheDyingBlinkGoesOnBehindTheClosingTiles) {
    assets_loaded = 1;
    LoadTransition();
    for (int i = 0; i < PLAYER_SPRITE_COUNT; i++) player_sprites[i] = 500 + i;
    player_dying = 1;
    player.dying_timer = 998;
    scene = SCENE_PLAY;
    StartTransition(SCENE_TITLE);
    std::vector<int32_t> sprites;
    for (int k = 1; k <= 21; k++) {
        UpdateTransition();
        sprites.push_back(player.sprite);
    }
    const int32_t row4 = 500 + 4 * sprite_row_stride, row9 = 500 + 9 * sprite_row_stride;
    EXPECT_EQ(sprites[0], row9); // 999
    EXPECT_EQ(sprites[1], row4); // wraps to 0
    EXPECT_EQ(sprites[18], row9);
    EXPECT_EQ(player.dying_timer,
              17); // 998 + 19 wrapped: the title shown from F+20 on is not kept alive
    player_dying = 0;
}

TEST(Transition, TheEndingsStripsRunBehindTheTilesOnTheWayInAndOut) {
    struct Case {
        const char* name;
        int32_t from, to;
        int32_t first_frame, last_frame; // the wipe frames in which the strips advance
    };
    const Case cases[] = {
        {"play to the ending: every frame", SCENE_PLAY, SCENE_ENDING, 1, 40},
        {"the ending to the title: while the tiles close", SCENE_ENDING, SCENE_TITLE, 1, 19},
        {"the title to play: never", SCENE_TITLE, SCENE_PLAY, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets_loaded = 1;
        LoadTransition();
        ResetEnding();
        scene = c.from;
        StartTransition(c.to);
        for (int k = 1; k <= 40; k++) {
            const int32_t clock_before = ending_anim_counter;
            UpdateTransition();
            // The strip clock moves at every call of the ending's animation.
            const bool advanced = ending_anim_counter != clock_before;
            EXPECT_EQ(advanced, k >= c.first_frame && k <= c.last_frame) << "frame " << k;
        }
        EXPECT_EQ(scene, c.to);
    }
}

TEST(Transition, RestartReloadsTheStageWhileEveryTileIsClosed) {
    assets_loaded = 1;
    LoadTransition();
    stage_index = 0;
    playing_edit_map = 0;
    LoadStage(0, 0);
    const BoardCell fresh = board_cells[CellIndex(1, 13)];
    ASSERT_NE(fresh.kind, CELL_BOMB);
    scene = SCENE_PLAY;
    StartTransition(SCENE_PLAY);
    for (int k = 1; k <= 19; k++) UpdateTransition();
    board_cells[CellIndex(1, 13)].kind = CELL_BOMB; // a change made in play before the restart
    current_bgm = BGM_STAGE_3;                      // the stage's music plays on
    UpdateTransition();                             // F+20: the switch
    EXPECT_EQ(board_cells[CellIndex(1, 13)].kind, fresh.kind);
    EXPECT_EQ(current_bgm, BGM_NONE); // the music stops until the new warp-in ends
    EXPECT_EQ(shown_scene, SCENE_PLAY);
    EXPECT_EQ(scene, SCENE_TRANSITION);
}

TEST(LoadPhase, TheEighteenLoadFunctionsInTheirFixedOrder) {
    const LoadFunction expected[LOAD_FUNCTION_COUNT] = {
        SetupInputMapping, LoadFonts,          LoadFpsDisplay, ResetPlayInput,  LoadPlayerGraphics,
        LoadBoardGraphics, LoadEffectGraphics, LoadPauseMenu,  LoadSounds,      LoadTitle,
        LoadLevelSelect,   LoadConfigMenu,     LoadTransition, LoadClearBanner, LoadEnding,
        LoadEditMapMenu,   LoadEditor,         LoadNameEntry,
    };
    for (int i = 0; i < LOAD_FUNCTION_COUNT; i++) EXPECT_EQ(load_functions[i], expected[i]) << i;
}

TEST(FpsDisplay, ShowsZeroZeroUntilTheFirstWindowThenTheMeasuredFigure) {
    HeadlessReset();
    for (int i = 0; i < DIGIT_FRAME_COUNT; i++) digit_sprites[i] = 100 + i;
    assets_loaded = 0;
    LoadFpsDisplay(); // the label may fail without pictures; the digits read 00 regardless
    EXPECT_EQ(fps_frame, 0);
    EXPECT_EQ(fps_hidden, 0);
    EXPECT_EQ(fps_tens.picture, 100);
    EXPECT_EQ(fps_units.picture, 100);
    EXPECT_EQ(fps_tens.x, 279);
    EXPECT_EQ(fps_units.x, 287);

    struct Case {
        uint32_t window_ms;
        int32_t tens, units;
    };
    const Case cases[] = {{1000, 6, 0}, {1001, 5, 9}, {4000, 1, 5}, {0, 0, 0}, {200, 9, 9}};
    UpdateFpsCounter(); // frame 1 of the first window takes the clock
    for (const Case& c : cases) {
        for (int frame = 2; frame <= 60; frame++) UpdateFpsCounter();
        EXPECT_EQ(fps_tens.picture, 100) << "not measured before the 61st frame";
        Sleep(c.window_ms);
        UpdateFpsCounter(); // the 61st frame measures and starts the next window
        EXPECT_EQ(fps_frame, 1);
        EXPECT_EQ(fps_tens.picture, 100 + c.tens) << c.window_ms;
        EXPECT_EQ(fps_units.picture, 100 + c.units) << c.window_ms;
        fps_tens.picture = fps_units.picture = 100;
    }
}

// The kit's millisecond counter is a non-negative int: it wraps from 0x7FFFFFFF to 0 after
// about 24.8 days of running. A window that spans the wrap is still paced and measured by the
// time that really passed, never by a span of minus 24 days.
TEST(Pacing, AWindowAcrossTheClockWrapSleepsItsShareAndMeasuresRight) {
    struct Case {
        const char* name;
        uint32_t window_start; // the counter at the window's start
        int32_t frame;         // fps_frame after this frame's counter ran
        uint32_t elapsed_ms;   // time passed since the window's start
        uint32_t sleep_ms;     // what the frame then sleeps
    };
    const Case cases[] = {
        {"early frame", 1000, 1, 0, 16},
        {"on time", 1000, 30, 400, 100},
        {"late", 1000, 30, 600, 0},
        {"before the wrap", 0x7FFFFFFFu - 10, 2, 5, 28},
        {"across the wrap", 0x7FFFFFFFu - 10, 30, 400, 100},
        {"late across the wrap", 0x7FFFFFFFu - 10, 30, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        HeadlessAdvance(c.window_start);
        fps_window_start = GetNowCount(FALSE);
        fps_frame = c.frame;
        HeadlessAdvance(c.elapsed_ms);
        const uint32_t before = HeadlessNow();
        PaceFrame();
        EXPECT_EQ(HeadlessNow() - before, c.sleep_ms);
    }

    HeadlessReset();
    for (int i = 0; i < DIGIT_FRAME_COUNT; i++) digit_sprites[i] = 100 + i;
    HeadlessAdvance(0x7FFFFFFFu - 300);
    fps_frame = 0;
    UpdateFpsCounter(); // the window starts 300 ms before the wrap
    for (int frame = 2; frame <= 60; frame++) UpdateFpsCounter();
    HeadlessAdvance(1000);
    UpdateFpsCounter();
    EXPECT_EQ(fps_tens.picture, 106);
    EXPECT_EQ(fps_units.picture, 100);
}

TEST(Transition, ARestartOfAUserMapThatNoLongerReadsStopsTheWipeInTheErrorScene) {
    TempGameDir dir(false);
    dir.write("edit_files/map_03.dat", std::string(304, '\x07')); // no valid mark
    assets_loaded = 1;
    LoadTransition();
    stage_index = 2;
    playing_edit_map = 1;
    scene = SCENE_PLAY;
    StartTransition(SCENE_PLAY);
    for (int k = 1; k <= 19; k++) UpdateTransition();
    ASSERT_EQ(scene, SCENE_TRANSITION);
    UpdateTransition(); // F+20: the reload fails
    EXPECT_EQ(scene, SCENE_LOAD_FAILED);
    EXPECT_EQ(wipe_opening, 1);
    playing_edit_map = 0;
}

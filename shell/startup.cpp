/*
 * Chooses the screen settings before the kit starts, then builds the first game state once it
 * runs. ConfigureStartup settles screen_scale from the stored mode or the player's answer, and
 * InitGame derives the output size from it, so the order is fixed. DxLib_Init belongs between the
 * two, because InitGame creates a screen and loads pictures.
 */
#include "shell/startup.h"

#include "kit/kit.h"
#include "menus/config.h"
#include "menus/progress.h"
#include "shell/record_file.h"
#include "shell/scene.h"
#include "shell/screen_record.h"

#ifndef VITRALUNE_ARCHIVE_KEY
#define VITRALUNE_ARCHIVE_KEY "tulip"
#endif

ScreenRecord screen;
int32_t canvas;
int32_t output_width;
int32_t output_height;
int32_t loading_picture;
int32_t error_pictures[2];

namespace {

constexpr int32_t CANVAS_WIDTH = 320;
constexpr int32_t CANVAS_HEIGHT = 240;

// With no display modes listed the result is 0, which the caller's remainder test takes as a whole
// multiple.
int32_t WidestDisplayWidth() {
    const int32_t count = GetDisplayModeNum(0);
    int32_t widest = 0;
    for (int32_t i = 0; i < count; i++) {
        const DISPLAYMODEDATA mode = GetDisplayMode(i, 0);
        if (mode.Width > widest) widest = mode.Width;
    }
    return widest;
}

// The mode stored for this start; a missing or unmarked file asks the question.
int32_t ReadScreenMode() {
    // A short file leaves the words it lacks at zero, as at the start of a run.
    screen = ScreenRecord{};
    // An empty file leaves this -1 in place and so fails the mark test below.
    screen.mark = -1;
    const int32_t opened = ReadRecordFile(SCREEN_RECORD_PATH, &screen, sizeof screen);
    if (opened != 0 || screen.mark != VALID_MARK) {
        screen.mark = VALID_MARK;
        return SCREEN_MODE_ASK;
    }
    return screen.screen_mode;
}

void ChooseWindowOrFullScreen(int32_t mode) {
    if (mode == SCREEN_MODE_ASK) {
        // The mode stays 0, so the question comes again at the next start.
        const int answer = MessageBoxA(nullptr, "フルスクリーンで起動しますか？", "スクリーン設定",
                                       MB_YESNO | MB_ICONQUESTION);
        screen.screen_scale = 1;
        // Any answer but No leaves the kit at its default, full screen.
        if (answer == IDNO) ChangeWindowMode(TRUE);
    } else if (mode == SCREEN_MODE_FULL) {
        screen.screen_scale = 1;
        ChangeWindowMode(FALSE);
    } else {
        ChangeWindowMode(TRUE);
    }
}

} // namespace

void ConfigureStartup() {
    SetOutApplicationLogValidFlag(TRUE);
    SetApplicationLogSaveDirectory("save_files");
    SetMainWindowText("Vitralune");
    SetWindowIconID(101);
    SetUseDirect3DVersion(2);
    SetEnableXAudioFlag(TRUE);
    SetFullScreenResolutionMode(0);

    // Nearest-neighbour keeps a full screen sharp when the display is a whole multiple of
    // the canvas width.
    const int32_t widest = WidestDisplayWidth();
    // A width of 1920 leaves no remainder and selects nearest-neighbour; 1366 leaves 86 and
    // selects smoothing.
    SetFullScreenScalingMode(widest % CANVAS_WIDTH == 0 ? 1 : 0, FALSE);

    int32_t mode = ReadScreenMode();
    if (mode < 0) mode = 0;
    if (mode > SCREEN_MODE_FULL) mode = SCREEN_MODE_FULL;
    screen.screen_mode = mode;
    // Mode 2 gives scale 1, a 640x480 window. Modes 0 and 5 give -1 and 4 here, which
    // ChooseWindowOrFullScreen replaces with 1, so it must run before SetGraphMode.
    screen.screen_scale = mode - 1;
    ChooseWindowOrFullScreen(mode);

    SetGraphMode((screen.screen_scale + 1) * CANVAS_WIDTH,
                 (screen.screen_scale + 1) * CANVAS_HEIGHT, 16, 60);
    SetDrawMode(1);
    SetDrawArea(0, 0, CANVAS_WIDTH, CANVAS_HEIGHT);
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("dat");
    SetDXArchiveKeyString(VITRALUNE_ARCHIVE_KEY);
    // The close button no longer ends the program by itself; the frame loop polls for it and saves
    // first.
    SetWindowUserCloseEnableFlag(FALSE);
}

void InitGame() {
    canvas = MakeScreen(CANVAS_WIDTH, CANVAS_HEIGHT, FALSE);
    SetDrawScreen(canvas);
    output_width = (screen.screen_scale + 1) * CANVAS_WIDTH;
    output_height = (screen.screen_scale + 1) * CANVAS_HEIGHT;

    scene = SCENE_START;
    load_frame = 0;
    assets_loaded = 0;
    load_result = 0;

    LoadProgress();
    LoadConfig();

    // These pictures are loaded ahead of the load phase because they are shown while it starts or
    // after it fails.
    loading_picture = LoadGraph("game_files/graph/menu/mes_load_001.png");
    error_pictures[0] = LoadGraph("game_files/graph/menu/mes_load_002.png");
    error_pictures[1] = LoadGraph("game_files/graph/menu/mes_load_003.png");
}

#include "shell/main_loop.h"

#include "editor/edit_map_menu.h"
#include "editor/editor.h"
#include "editor/name_entry.h"
#include "kit/kit.h"
#include "menus/config.h"
#include "menus/config_menu.h"
#include "menus/ending.h"
#include "menus/level_select.h"
#include "menus/progress.h"
#include "menus/title.h"
#include "play/board_draw.h"
#include "play/effects.h"
#include "play/pause_menu.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage_clear.h"
#include "shell/draw_scene.h"
#include "shell/fps.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/record_file.h"
#include "shell/scene.h"
#include "shell/screen_record.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "shell/transition.h"

int32_t scene;
int32_t load_frame;
int32_t load_result;
int32_t assets_loaded;

// The order carries dependencies: the input mapping copies the configuration read at start,
// the fonts come before every loader that takes digit or glyph pictures, and the
// configuration menu comes after the sounds (it sets their volume) and after the fps
// display (it overrides the display's hidden flag).
const LoadFunction load_functions[LOAD_FUNCTION_COUNT] = {
    SetupInputMapping, LoadFonts,          LoadFpsDisplay, ResetPlayInput,  LoadPlayerGraphics,
    LoadBoardGraphics, LoadEffectGraphics, LoadPauseMenu,  LoadSounds,      LoadTitle,
    LoadLevelSelect,   LoadConfigMenu,     LoadTransition, LoadClearBanner, LoadEnding,
    LoadEditMapMenu,   LoadEditor,         LoadNameEntry,
};

namespace {

constexpr int32_t LOAD_PHASE_FRAMES = 6;

// Space after the load phase sends the game back through it, even in the frame that
// asked for the exit.
void CheckSoftReset() {
    if (CheckHitKey(KIT_KEY_SPACE) != 0 && scene > SCENE_LOAD) {
        scene = SCENE_LOAD;
        load_frame = 0;
    }
}

// Stretches the canvas onto the back buffer and presents it; nonzero when the present failed.
int32_t PresentCanvas() {
    SetDrawScreen(DX_SCREEN_BACK);
    DrawExtendGraph(0, 0, output_width, output_height, canvas, FALSE);
    SetDrawScreen(canvas);
    return ScreenFlip();
}

// All three records, changed or not; a file that cannot be written is skipped, and the
// safe write leaves its old contents as they were.
int SavingExit() {
    screen.mark = VALID_MARK;
    WriteRecordFile(SCREEN_RECORD_PATH, &screen, sizeof screen);
    progress.mark = VALID_MARK;
    WriteRecordFile(PROGRESS_RECORD_PATH, &progress, sizeof progress);
    config.mark = VALID_MARK;
    WriteRecordFile(CONFIG_RECORD_PATH, &config, sizeof config);
    DxLib_End();
    return 0;
}

} // namespace

void RunSceneStep() {
    switch (scene) {
    case SCENE_START:
        DrawGraph(8, 8, loading_picture, TRUE);
        scene = SCENE_LOAD;
        break;
    case SCENE_LOAD: UpdateLoadPhase(); break;
    case SCENE_TITLE:
        ReadInput();
        UpdateTitle();
        break;
    case SCENE_TRANSITION: UpdateTransition(); break;
    case SCENE_PLAY:
        ReadInput();
        UpdatePlay();
        break;
    case SCENE_EDITOR:
        ReadInput();
        UpdateEditor();
        break;
    case SCENE_ENDING:
        ReadInput();
        UpdateEnding();
        AnimateEnding();
        break;
    default:
        // A failed load phase, or a scene value nothing defines.
        DrawGraph(8, 8, error_pictures[0], TRUE);
        DrawGraph(8, 24, error_pictures[1], TRUE);
        scene = SCENE_ERROR;
        break;
    }
}

int32_t CallLoadFunctions(const LoadFunction* functions, int32_t count) {
    int32_t result = 0;
    for (int32_t i = 0; i < count; i++) {
        if (functions[i]() != 0) result = -1;
    }
    return result;
}

void UpdateLoadPhase() {
    if (load_frame == 0) {
        if (CallLoadFunctions(load_functions, LOAD_FUNCTION_COUNT) != 0) load_result = -1;
        assets_loaded = 1;
    }
    load_frame = (load_frame + 1) % LOAD_PHASE_FRAMES;
    if (load_frame == 0) scene = load_result != 0 ? SCENE_LOAD_FAILED : SCENE_TITLE;
}

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ConfigureStartup();
    if (DxLib_Init() == -1) return -1;
    InitGame();
    if (ProcessMessage() != 0) return SavingExit();

    for (;;) {
        if (ClearDrawScreen(NULL) != 0) return SavingExit();
        RunSceneStep();
        CheckSoftReset();
        DrawScene();
        PlayRequestedSounds();
        UpdateFpsCounter();
        if (PresentCanvas() != 0) {
            DxLib_End();
            return 0;
        }
        if (scene == SCENE_ERROR) {
            WaitKey();
            DxLib_End();
            return 0;
        }
        if (scene >= SCENE_EXIT) return SavingExit();
        if (CheckHitKey(KIT_KEY_ESCAPE) != 0) return SavingExit();
        if (GetWindowUserCloseFlag(TRUE) == 1) return SavingExit();
        PaceFrame();
        if (ProcessMessage() != 0) return SavingExit();
    }
}

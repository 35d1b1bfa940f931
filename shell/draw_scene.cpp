/*
 * Draws one frame by dispatching on scene. During a transition, shown_scene selects the picture
 * underneath and DrawTransition is painted over it, so both variables must be right at that time.
 */
#include "shell/draw_scene.h"

#include "editor/editor.h"
#include "editor/name_entry.h"
#include "kit/kit.h"
#include "menus/ending.h"
#include "menus/title.h"
#include "play/board_draw.h"
#include "play/effects.h"
#include "play/pause_menu.h"
#include "play/player.h"
#include "play/stage_clear.h"
#include "shell/fps.h"
#include "shell/scene.h"
#include "shell/transition.h"

namespace {

// Later calls cover earlier ones: the player stands between the two effect layers, and the banner
// and pause menu lie over the whole board.
void DrawPlayScreen() {
    DrawBoard(0);
    DrawEffects(0);
    DrawPlayer();
    DrawEffects(1);
    DrawBoard(1);
    DrawClearBanner();
    DrawPauseMenu();
    DrawFpsDisplay();
}

void DrawSceneBehindTiles() {
    switch (shown_scene) {
    case SCENE_TITLE: DrawTitle(); break;
    case SCENE_PLAY: DrawPlayScreen(); break;
    case SCENE_ENDING: DrawEnding(); break;
    default: break;
    }
    DrawTransition();
}

} // namespace

void DrawScene() {
    switch (scene) {
    case SCENE_TITLE: DrawTitle(); break;
    case SCENE_TRANSITION: DrawSceneBehindTiles(); break;
    case SCENE_PLAY: DrawPlayScreen(); break;
    case SCENE_EDITOR:
        DrawEditor();
        DrawNameEntry();
        break;
    case SCENE_ENDING: DrawEnding(); break;
    default: break; // the loading and error pictures are drawn by the scene step
    }

    // Reset as it is used, so one request gives a box for a single frame.
    if (clear_flash != 0) {
        clear_flash = 0;
        DrawBox(24, 10, 296, 230, static_cast<unsigned int>(white_color), TRUE);
    }
    if (scene >= SCENE_TITLE && scene <= SCENE_ENDING) DrawGraph(0, 0, frame_overlay, TRUE);
}

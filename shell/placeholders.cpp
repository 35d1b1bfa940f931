// Weak stand-ins for game functions whose owners have not landed yet, so that the game
// links while it is being built. Each real definition replaces its stand-in; this file
// goes once every one is real. A scene whose screen is not built yet draws nothing.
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
#include "shell/pending_editor.h"

#define WEAK __attribute__((weak))

// Menus.
WEAK int32_t LoadTitle() {
    return 0;
}
WEAK void UpdateTitle() {}
WEAK void DrawTitle() {}
WEAK int32_t LoadLevelSelect() {
    return 0;
}
WEAK int32_t LoadConfigMenu() {
    return 0;
}
WEAK int32_t LoadEnding() {
    return 0;
}
WEAK void UpdateEnding() {}
WEAK void AnimateEnding() {}
WEAK void DrawEnding() {}

// Play.
WEAK int32_t ResetPlayInput() {
    return 0;
}
WEAK int32_t LoadPlayerGraphics() {
    return 0;
}
WEAK int32_t LoadBoardGraphics() {
    return 0;
}
WEAK int32_t LoadEffectGraphics() {
    return 0;
}
WEAK int32_t LoadPauseMenu() {
    return 0;
}
WEAK int32_t LoadClearBanner() {
    return 0;
}
WEAK void UpdatePlay() {}
WEAK void ResetPlayState(int32_t) {}
WEAK void LoadStage(int32_t, int32_t) {}
WEAK void ReshapeBars() {}
WEAK void AnimateBoardCells() {}
WEAK void UpdateEffects() {}
WEAK void DrawBoard(int32_t) {}
WEAK void DrawEffects(int32_t) {}
WEAK void DrawPlayer() {}
WEAK void DrawClearBanner() {}
WEAK void DrawPauseMenu() {}
WEAK PlayerState player;
WEAK int32_t player_dying;
WEAK int32_t player_sprites[PLAYER_SPRITE_COUNT];
WEAK int32_t sprite_row_stride = 12;
WEAK int32_t stage_index;
WEAK int32_t playing_edit_map;

// Editor.
WEAK int32_t editor_decided;
WEAK int32_t LoadEditMapMenu() {
    return 0;
}
WEAK int32_t LoadEditor() {
    return 0;
}
WEAK int32_t LoadNameEntry() {
    return 0;
}
WEAK void UpdateEditor() {}
WEAK void DrawEditor() {}
WEAK void DrawNameEntry() {}

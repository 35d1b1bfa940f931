// Weak stand-ins for what the menus use from rooms not landed yet, so the game links.
// TODO: goes once the owners' code is on main.
#include "menus/config.h"
#include "menus/pending_menus.h"
#include "menus/progress.h"
#include "play/play_state.h"
#include "shell/cursor.h"
#include "shell/fps.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/screen_record.h"
#include "shell/transition.h"

#define WEAK __attribute__((weak))

WEAK int32_t scene;
WEAK int32_t assets_loaded;
WEAK InputState input;
WEAK int32_t live_button_masks[BUTTON_COUNT] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200};
WEAK int32_t ConfigureButton(int32_t) {
    return 0;
}
WEAK int32_t digit_sprites[DIGIT_FRAME_COUNT];
WEAK int32_t glyph_sprites[GLYPH_COUNT];
WEAK void MoveMenuCursor(int32_t, int32_t&, int32_t& decided, int32_t, int32_t, int32_t, int32_t,
                         int32_t) {
    decided = 0;
}
WEAK void StartTransition(int32_t) {}
WEAK ScreenRecord screen;
WEAK int32_t fps_hidden;
WEAK ProgressRecord progress;
WEAK ConfigRecord config = {99, 8, 8, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200}, 0, 102};
WEAK void StartStage(int32_t, int32_t) {}
WEAK void UpdateEditMapMenu() {}
WEAK void DrawEditMapMenu() {}

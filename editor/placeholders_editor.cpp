// Weak stand-ins for what other rooms own and have not landed yet, so the editor links
// while it is being built. Each goes once the real definition is on main.
#include "menus/config_menu.h"
#include "menus/title.h"
#include "play/play_state.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/transition.h"

#define WEAK __attribute__((weak))

WEAK InputState input;
WEAK int32_t digit_sprites[DIGIT_FRAME_COUNT];
WEAK int32_t digit_sprites_alt[DIGIT_FRAME_COUNT];
WEAK int32_t glyph_sprites[GLYPH_COUNT];
WEAK int32_t glyph_sprites_hi[GLYPH_COUNT];
WEAK int32_t GetGlyph(int32_t index, int32_t second_set) {
    if (index < 0 || index >= GLYPH_COUNT) return -1;
    return second_set != 0 ? glyph_sprites_hi[index] : glyph_sprites[index];
}
WEAK void MoveMenuCursor(int32_t, int32_t&, int32_t& decided, int32_t, int32_t, int32_t, int32_t,
                         int32_t) {
    decided = 0;
}
WEAK void MoveEditCursor(int32_t&, int32_t, int32_t) {}
WEAK void StartTransition(int32_t) {}
WEAK void StartStage(int32_t, int32_t) {}
WEAK int32_t title_submenu;
WEAK int32_t button_key_pictures[BUTTON_COUNT];

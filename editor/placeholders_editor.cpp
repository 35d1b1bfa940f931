// Weak stand-ins for what other rooms own and have not landed yet, so the editor links
// while it is being built. Each goes once the real definition is on main.
#include "editor/pending.h"

#define WEAK __attribute__((weak))

WEAK int32_t scene;
WEAK int32_t assets_loaded;
WEAK InputState input;
WEAK int digit_sprites[11];
WEAK int digit_sprites_alt[11];
WEAK int glyph_sprites[64];
WEAK int glyph_sprites_hi[64];
WEAK int GetGlyph(int32_t index, int32_t second_set) {
    if (index < 0 || index > 63) return -1;
    return second_set != 0 ? glyph_sprites_hi[index] : glyph_sprites[index];
}
WEAK void MoveMenuCursor(int32_t, int32_t*, int32_t*, int32_t, int32_t, int32_t, int32_t,
                         int32_t) {}
WEAK void MoveEditCursor(int32_t*, int32_t, int32_t) {}
WEAK int32_t se_requests[20];
WEAK void PlayBgm(int32_t) {}
WEAK void StartTransition(int32_t) {}
WEAK void StartStage(int32_t, int32_t) {}
WEAK int32_t title_submenu;
WEAK int button_key_pictures[6];

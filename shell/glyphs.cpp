/*
 * Loads the digit and glyph pictures and readies the cursor slots for the next screen. LoadFonts
 * can be called again: the slots are reset each time, but the sheets are skipped once
 * assets_loaded is 1.
 */
#include "shell/glyphs.h"

#include "kit/kit.h"
#include "shell/cursor.h"
#include "shell/scene.h"

int32_t digit_sprites[DIGIT_FRAME_COUNT];
int32_t digit_sprites_alt[DIGIT_FRAME_COUNT];
int32_t glyph_sprites[GLYPH_COUNT];
int32_t glyph_sprites_hi[GLYPH_COUNT];

namespace {

// Held through a load phase, a direction or the decide button must not count as a fresh
// press: the hold flags and the latch start raised.
void ResetCursorSlot(CursorSlot& slot) {
    slot = CursorSlot{};
    slot.hold_up = slot.hold_down = slot.hold_left = slot.hold_right = 1;
    // LatchDecide lowers this only in a call that sees the button released, and reports no press
    // until then.
    slot.decide_latch = 1;
}

} // namespace

int32_t LoadFonts() {
    for (CursorSlot& slot : cursor_slots) ResetCursorSlot(slot);
    if (assets_loaded == 1) return 0;

    // The first sheet that fails ends the load with -1, and the later ones are not tried.
    if (LoadDivGraph("game_files/graph/menu/font_num_001.png", DIGIT_FRAME_COUNT, 11, 1, 8, 8,
                     digit_sprites) == -1) {
        return -1;
    }
    if (LoadDivGraph("game_files/graph/menu/font_num_002.png", DIGIT_FRAME_COUNT, 11, 1, 8, 8,
                     digit_sprites_alt) == -1) {
        return -1;
    }
    if (LoadDivGraph("game_files/graph/menu/font_abc_001.png", GLYPH_COUNT, 16, 4, 8, 8,
                     glyph_sprites) == -1) {
        return -1;
    }
    if (LoadDivGraph("game_files/graph/menu/font_abc_002.png", GLYPH_COUNT, 16, 4, 8, 8,
                     glyph_sprites_hi) == -1) {
        return -1;
    }
    return 0;
}

int32_t GetGlyph(int32_t index, int32_t second_set) {
    // Rejected before either array is read, so callers must expect -1 in place of a picture.
    if (index < 0 || index >= GLYPH_COUNT) return -1;
    return second_set != 0 ? glyph_sprites_hi[index] : glyph_sprites[index];
}

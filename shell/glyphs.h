// The digit and glyph sheets every screen draws its numbers and letters from.
#pragma once

#include <cstdint>

constexpr int32_t DIGIT_FRAME_COUNT = 11; // digits 0..9, then the blank leading place
constexpr int32_t DIGIT_BLANK = 10;
constexpr int32_t GLYPH_COUNT = 64; // 0..25 the letters A..Z
constexpr int32_t GLYPH_BLANK = 45;
constexpr int32_t GLYPH_CURSOR = 46; // the cursor mark of every menu

extern int32_t digit_sprites[DIGIT_FRAME_COUNT];
extern int32_t digit_sprites_alt[DIGIT_FRAME_COUNT]; // the user-map menu's digits
extern int32_t glyph_sprites[GLYPH_COUNT];
extern int32_t glyph_sprites_hi[GLYPH_COUNT]; // the editor's and the name entry's glyphs

// Place p of a value v shows digit (v / powers_of_ten[p]) % 10 while v > powers_of_ten[p] - 1.
constexpr int32_t POWERS_OF_TEN_COUNT = 7;
inline constexpr int32_t powers_of_ten[POWERS_OF_TEN_COUNT] = {1,     10,     100,    1000,
                                                               10000, 100000, 1000000};

// Load function: resets both cursor slots; at the first load cuts the four sheets.
int32_t LoadFonts();
// The picture of glyph `index` of glyph_sprites_hi (second_set nonzero) or glyph_sprites;
// -1 for an index outside 0..63.
int32_t GetGlyph(int32_t index, int32_t second_set);

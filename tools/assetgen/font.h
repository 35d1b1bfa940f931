// The game's own 8x8 pixel font. Every text on every picture is drawn with it, and the glyph
// sheets (font_abc_*, font_num_*) carry the same glyphs, so a name typed in the editor looks
// like the menus around it.
//
// Glyph numbers of the letter sheets: 0-25 A-Z, 26-35 the digits 0-9, 36-44 further signs of
// the name keyboard, 45 the blank, 46 the cursor mark, 51 the separator between world and
// stage, 56 the version point, 58/59 the right/left arrows, 60-62 the marks of the blank,
// delete and end keys.
#pragma once

#include "image.h"

constexpr int GLYPH_COUNT = 64;
constexpr int GLYPH_BLANK_INDEX = 45;
constexpr int GLYPH_CURSOR_INDEX = 46;

struct TextStyle {
    Rgba top = RGB(255, 255, 255);    // fill at the glyph's top row
    Rgba bottom = RGB(200, 210, 235); // fill at its bottom row
    Rgba shadow = RGB(16, 14, 40);    // one pixel right and down; alpha 0 for none
};

// 7 rows of 5 columns ('#' set) for a glyph number, or nullptr for an empty glyph.
const char* const* GlyphRows(int glyph);
// The glyph number that draws character ch (upper and lower case alike), -1 when none.
int GlyphForChar(char ch);

// Draws glyph number g into an 8x8 cell at (x, y).
void DrawGlyph(const View& v, int x, int y, int glyph, const TextStyle& style);
// Draws text at 8 pixels a character; returns its width.
int DrawText(const View& v, int x, int y, const std::string& text, const TextStyle& style);
int TextWidth(const std::string& text);
void DrawTextCentered(const View& v, int cx, int y, const std::string& text,
                      const TextStyle& style);

// A 3x5 font for the few places with no room for the big one (key names, stage places).
int DrawSmallText(const View& v, int x, int y, const std::string& text, Rgba fill,
                  Rgba shadow = Rgba{});
int SmallTextWidth(const std::string& text);

// "Stained glass under the moon": the palette and the glass-making brushes that every picture
// of the game is drawn with. Jewel colours in dark lead came, night blues behind them, and a
// pale moonlight that picks out the edges.
#pragma once

#include "font.h"
#include "image.h"

namespace pal {
constexpr Rgba kLead = RGB(22, 20, 34);
constexpr Rgba kLeadLight = RGB(64, 60, 84);
constexpr Rgba kMoon = RGB(236, 240, 255);
constexpr Rgba kMoonGlow = RGB(170, 190, 255);
constexpr Rgba kNight = RGB(10, 12, 34);
constexpr Rgba kNightHigh = RGB(30, 36, 80);
constexpr Rgba kRuby = RGB(206, 38, 74);
constexpr Rgba kSapphire = RGB(46, 92, 214);
constexpr Rgba kEmerald = RGB(40, 178, 104);
constexpr Rgba kAmethyst = RGB(150, 78, 206);
constexpr Rgba kAmber = RGB(240, 160, 40);
constexpr Rgba kTopaz = RGB(255, 214, 90);
constexpr Rgba kIce = RGB(190, 226, 250);
constexpr Rgba kSilver = RGB(200, 206, 224);
constexpr Rgba kGold = RGB(232, 186, 72);
constexpr Rgba kText = RGB(250, 248, 255);
constexpr Rgba kTextLow = RGB(196, 204, 240);
constexpr Rgba kShadow = RGB(14, 12, 36);
} // namespace pal

// Text styles used across the menus.
TextStyle TextBright(); // white moonlight, for headings and chosen items
TextStyle TextNormal(); // labels
TextStyle TextGold();   // headings and marks
TextStyle TextDim();    // unavailable things (the second glyph set)

// A pane of glass: fill with a gentle gradient and grain, a bright edge towards the moon
// (top-left) and a dark one away from it, inside a lead came of one pixel.
void GlassPane(const View& v, int x, int y, int w, int h, Rgba base, bool lead = true,
               int seed = 1);
// A window for menus and dialogs: a lead-framed dark pane with a thin jewelled border.
void GlassWindow(const View& v, int x, int y, int w, int h, Rgba border = pal::kSapphire);
// A faceted round-cut gem of radius r; glint 0..1 moves a sparkle over its crown, <0 for none.
void Gem(const View& v, float cx, float cy, float r, Rgba colour, float glint);
void Moon(const View& v, float cx, float cy, float r, bool glow = true);
void Stars(const View& v, int count, int seed, Rgba colour = pal::kMoon);
// A mosaic of leaded quarry panes filling the whole view (backgrounds).
void Mosaic(const View& v, Rgba a, Rgba b, int cell, int seed);
// A four-pointed twinkle.
void Twinkle(const View& v, int cx, int cy, int size, Rgba c);

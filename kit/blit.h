// Software pixel loops of the kit's drawing. Every colour mix rounds to nearest:
// out = round((src * a + dst * (255 - a)) / 255) per channel.
#pragma once

#include <cstdint>

#include "kit/graph_store.h"

struct ClipRect {
    int x1, y1, x2, y2; // far edges exclusive
};

// round(x / 255) for 0 <= x <= 65025.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Mixes the colour channels of src over dst at a/255 (two channels per multiply). The alpha
// byte of the result is mixed the same way; opaque targets overwrite it with 255.
inline uint32_t MixPixel(uint32_t src, uint32_t dst, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ag = ((src >> 8) & 0xFF00FFu) * a + ((dst >> 8) & 0xFF00FFu) * ia + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// How a source pixel's weight is found.
struct BlitMode {
    bool use_alpha; // weight by the picture's own alpha (trans TRUE)
    int opacity;    // 0..255 from the blend mode; 255 when blending is off
};

// Copies a w x h block of `src` starting at (sx, sy) to (dx, dy) of `dst`, already clipped.
// mirror_x reads each source row from its right end.
void BlitRows(Graph& dst, int dx, int dy, const Graph& src, int sx, int sy, int w, int h,
              bool mirror_x, BlitMode mode);

// Fills a clipped rectangle with an opaque colour (0x00RRGGBB) at `opacity`.
void FillRect(Graph& dst, int x1, int y1, int x2, int y2, uint32_t colour, int opacity);

// Maps every target pixel centre in the clip through an affine inverse transform onto `src`
// (u = u0 + x ux + y uy, v = v0 + x vx + y vy, in source
// pixels, for the centre of target pixel (x, y)) and samples it, nearest or bilinear.
struct InverseMap {
    double u0, v0; // source position of the centre of target pixel (0, 0)
    double ux, vx; // change of u and v per target pixel to the right
    double uy, vy; // change per target pixel down
    // When set, target column x shows what column flip_sum - x would show, computed the same
    // way, so that a flipped draw is the exact mirror image of an unflipped one.
    bool flip_x = false;
    int64_t flip_sum = 0;
};
void BlitMapped(Graph& dst, const ClipRect& box, const Graph& src, const InverseMap& map,
                bool bilinear, BlitMode mode);

// An axis-aligned stretch of the whole source onto (x, y, width, height), mirrored when the
// caller's corners were given the other way round. `clip` is already inside both the target
// and the stretched rectangle. Positions are exact integer ratios, so 2x and 3x stretches
// repeat texels evenly.
struct StretchRect {
    int64_t x, y, width, height; // wider than an int when far-apart corners are given
    bool mirror_x, mirror_y;
};
void BlitStretch(Graph& dst, const StretchRect& to, const ClipRect& clip, const Graph& src,
                 bool bilinear, BlitMode mode);

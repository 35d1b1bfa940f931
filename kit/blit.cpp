// The kit's inner drawing loops. Callers clip once; the loops then run straight, with the
// opaque and fully transparent cases taken out of the per-pixel work.
#include "kit/blit.h"

#include <cmath>
#include <cstring>

namespace {

// Draws into a target picture in four ways: unscaled block copies, solid fills, affine-mapped
// draws and axis-aligned stretches. BlitRows turns mirroring and target alpha into template
// arguments, and Rows then picks one row loop for the whole block. The mapped and stretched draws
// instead work out a source position per target pixel, sample it and pass the texel to Put. Target
// bounds are not checked here, so rectangles must already lie inside the target.
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a, bool target_alpha) {
    uint32_t mixed = MixPixel(s, d, a);
    if (!target_alpha) return mixed | 0xFF000000u;
    // An alpha target keeps the coverage of both layers.
    uint32_t da = d >> 24;
    // The new layer covers part of what was still open: a = 128 over da = 128 gives 128 +
    // Div255(128 * 127) = 192. The sum cannot pass 255.
    uint32_t out_a = a + Div255(da * (255 - a));
    return (mixed & 0x00FFFFFFu) | (out_a << 24);
}

// Weights each texel by its own alpha times the opacity. When mirrored, s points at the rightmost
// texel wanted and is read leftwards.
template <bool kMirror, bool kTargetAlpha>
void RowAlpha(uint32_t* d, const uint32_t* s, int w, int opacity) {
    for (int i = 0; i < w; i++) {
        uint32_t p = kMirror ? *(s - i) : s[i];
        uint32_t a = p >> 24;
        if (a == 0) continue;
        // Rounding can take a faint weight to 0 (alpha 1 at opacity 100), so zero is tested again
        // below.
        if (opacity != 255) a = Div255(a * static_cast<uint32_t>(opacity));
        // Only a full texel at full opacity reaches 255, so the target need not be read.
        if (a == 255) {
            d[i] = kTargetAlpha ? p : (p | 0xFF000000u);
        } else if (a != 0) {
            d[i] = Over(p, d[i], a, kTargetAlpha);
        }
    }
}

template <bool kMirror, bool kTargetAlpha>
void RowConstant(uint32_t* d, const uint32_t* s, int w, uint32_t a) {
    for (int i = 0; i < w; i++) d[i] = Over(kMirror ? *(s - i) : s[i], d[i], a, kTargetAlpha);
}

// Overwrites without mixing. An opaque target gets alpha 255 forced in, which keeps the rule that
// its alpha is constant.
template <bool kMirror, bool kTargetAlpha> void RowCopy(uint32_t* d, const uint32_t* s, int w) {
    if (!kMirror && kTargetAlpha) {
        std::memmove(d, s, static_cast<size_t>(w) * 4);
    } else {
        for (int i = 0; i < w; i++)
            d[i] = (kMirror ? *(s - i) : s[i]) | (kTargetAlpha ? 0u : 0xFF000000u);
    }
}

template <bool kMirror, bool kTargetAlpha>
void Rows(Graph& dst, int dx, int dy, const Graph& src, int sx, int sy, int w, int h,
          BlitMode mode) {
    // Steps are block widths, not view widths, so a sheet frame's next row skips its neighbours.
    const int step_d = dst.pitch();
    const int step_s = src.pitch();
    uint32_t* d = dst.row(dy) + dx;
    // When mirrored, sx counts from the right end: width 10 and sx 2 start at column 7.
    const uint32_t* s = src.row(sy) + (kMirror ? src.width - 1 - sx : sx);
    bool opaque_source =
        !mode.use_alpha || src.alpha == AlphaKind::kOpaque || (!src.has_alpha && src.is_screen);
    if (opaque_source && mode.opacity == 255) {
        // Opaque pictures onto opaque targets copy whole rows.
        if (!kMirror && !kTargetAlpha && src.alpha == AlphaKind::kOpaque) {
            // Source alpha is already 255 throughout, so no pixel needs it forced.
            for (int r = 0; r < h; r++, d += step_d, s += step_s)
                std::memmove(d, s, static_cast<size_t>(w) * 4);
            return;
        }
        for (int r = 0; r < h; r++, d += step_d, s += step_s)
            RowCopy<kMirror, kTargetAlpha>(d, s, w);
    } else if (opaque_source) {
        for (int r = 0; r < h; r++, d += step_d, s += step_s)
            RowConstant<kMirror, kTargetAlpha>(d, s, w, static_cast<uint32_t>(mode.opacity));
    } else {
        for (int r = 0; r < h; r++, d += step_d, s += step_s)
            RowAlpha<kMirror, kTargetAlpha>(d, s, w, mode.opacity);
    }
}

} // namespace

void BlitRows(Graph& dst, int dx, int dy, const Graph& src, int sx, int sy, int w, int h,
              bool mirror_x, BlitMode mode) {
    if (w <= 0 || h <= 0 || mode.opacity <= 0) return;
    bool ta = dst.has_alpha;
    if (mirror_x) {
        if (ta)
            Rows<true, true>(dst, dx, dy, src, sx, sy, w, h, mode);
        else
            Rows<true, false>(dst, dx, dy, src, sx, sy, w, h, mode);
    } else {
        if (ta)
            Rows<false, true>(dst, dx, dy, src, sx, sy, w, h, mode);
        else
            Rows<false, false>(dst, dx, dy, src, sx, sy, w, h, mode);
    }
}

void FillRect(Graph& dst, int x1, int y1, int x2, int y2, uint32_t colour, int opacity) {
    if (x2 <= x1 || y2 <= y1 || opacity <= 0) return;
    // The full-opacity store writes this word as it is, so its alpha must be 255 even in an alpha
    // target.
    uint32_t c = colour | 0xFF000000u;
    int w = x2 - x1;
    for (int y = y1; y < y2; y++) {
        uint32_t* d = dst.row(y) + x1;
        if (opacity >= 255) {
            for (int i = 0; i < w; i++) d[i] = c;
        } else if (dst.has_alpha) {
            for (int i = 0; i < w; i++) d[i] = Over(c, d[i], static_cast<uint32_t>(opacity), true);
        } else {
            for (int i = 0; i < w; i++)
                d[i] = MixPixel(c, d[i], static_cast<uint32_t>(opacity)) | 0xFF000000u;
        }
    }
}

namespace {

// Bilinear sample at (pu, pv): the source position minus half a texel, in 1/256 texel. Edges
// clamp, so a stretched border does not fade out. The result is straight colour with its
// alpha, mixed by coverage so transparent texels do not darken an edge.
uint32_t SampleBilinear(const Graph& src, int64_t pu, int64_t pv, bool use_alpha) {
    // The shift rounds down, also below zero: pu = -128 gives x0 = -1 and fx = 128, and the clamp
    // then turns column -1 into 0.
    int x0 = static_cast<int>(pu >> 8), y0 = static_cast<int>(pv >> 8);
    uint32_t fx = static_cast<uint32_t>(pu & 255), fy = static_cast<uint32_t>(pv & 255);
    int x1 = x0 + 1, y1 = y0 + 1;
    auto cx = [&](int x) { return x < 0 ? 0 : x >= src.width ? src.width - 1 : x; };
    auto cy = [&](int y) { return y < 0 ? 0 : y >= src.height ? src.height - 1 : y; };
    const uint32_t* r0 = src.row(cy(y0));
    const uint32_t* r1 = src.row(cy(y1));
    uint32_t p[4] = {r0[cx(x0)], r0[cx(x1)], r1[cx(x0)], r1[cx(x1)]};
    uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy,
                     fx * fy}; // sum 65536
    uint64_t cov = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; i++) {
        // With alpha off each texel counts as 255, so the result comes out fully opaque.
        uint64_t wa = static_cast<uint64_t>(w[i]) * (use_alpha ? p[i] >> 24 : 255);
        cov += wa;
        r += wa * ((p[i] >> 16) & 0xFF);
        g += wa * ((p[i] >> 8) & 0xFF);
        b += wa * (p[i] & 0xFF);
    }
    // No coverage means no colour to recover, and the divisions below would be by zero.
    if (cov == 0) return 0;
    // Half opaque red and half transparent gives alpha 128 but red still 255, since the channels
    // are divided by coverage and not by the full weight.
    uint32_t alpha = static_cast<uint32_t>((cov + 32768) >> 16);
    uint64_t half = cov / 2;
    return (alpha << 24) | static_cast<uint32_t>(((r + half) / cov) << 16) |
           static_cast<uint32_t>(((g + half) / cov) << 8) | static_cast<uint32_t>((b + half) / cov);
}

inline void Put(uint32_t* d, uint32_t p, BlitMode mode, bool target_alpha) {
    uint32_t a = p >> 24;
    if (mode.opacity != 255) a = Div255(a * static_cast<uint32_t>(mode.opacity));
    if (a == 0) return;
    *d = a == 255 ? (target_alpha ? p : (p | 0xFF000000u)) : Over(p, *d, a, target_alpha);
}

} // namespace

void BlitMapped(Graph& dst, const ClipRect& box, const Graph& src, const InverseMap& map,
                bool bilinear, BlitMode mode) {
    if (box.x2 <= box.x1 || box.y2 <= box.y1 || mode.opacity <= 0) return;
    const double w = src.width, h = src.height;
    for (int y = box.y1; y < box.y2; y++) {
        uint32_t* d = dst.row(y);
        for (int x = box.x1; x < box.x2; x++) {
            double sx = static_cast<double>(map.flip_x ? map.flip_sum - x : x);
            double u = map.u0 + sx * map.ux + y * map.uy;
            double v = map.v0 + sx * map.vx + y * map.vy;
            // Written as a negated test so that NaN is skipped too. Passing it also keeps the
            // truncated indices of the nearest path inside the source.
            if (!(u >= 0.0 && u < w && v >= 0.0 && v < h)) continue;
            uint32_t p;
            if (bilinear) {
                // Texel centres lie at .5, so u = 0.5 becomes 0 and samples texel 0 unmixed.
                p = SampleBilinear(src, std::llround((u - 0.5) * 256.0),
                                   std::llround((v - 0.5) * 256.0), mode.use_alpha);
            } else {
                p = src.row(static_cast<int>(v))[static_cast<int>(u)];
                // Put takes the weight from the alpha byte, so 255 here leaves the opacity alone
                // to decide.
                if (!mode.use_alpha) p |= 0xFF000000u;
            }
            Put(d + x, p, mode, dst.has_alpha);
        }
    }
}

void BlitStretch(Graph& dst, const StretchRect& to, const ClipRect& clip, const Graph& src,
                 bool bilinear, BlitMode mode) {
    if (mode.opacity <= 0 || to.width <= 0 || to.height <= 0) return;
    const int64_t sw = src.width, sh = src.height, dw = to.width, dh = to.height;
    for (int y = clip.y1; y < clip.y2; y++) {
        int64_t ty = y - to.y; // row within the stretched picture
        if (to.mirror_y) ty = dh - 1 - ty;
        uint32_t* d = dst.row(y);
        // Centre of the target row in source rows: (2 ty + 1) sh / (2 dh).
        int64_t sy_near = (2 * ty + 1) * sh / (2 * dh);
        // This is ((ty + 0.5) * sh / dh - 0.5) * 256, still to be divided by 2 dh. For sh = 2, dh
        // = 4, ty = 0 it is -512, giving -64: a quarter texel before the first centre.
        int64_t pv = ((2 * ty + 1) * sh * 256 - dh * 256);
        // Integer division truncates towards zero, so negatives are rounded down by hand to match
        // the floor in SampleBilinear: -513 / 8 must give -65, not -64.
        pv = pv >= 0 ? pv / (2 * dh) : -((-pv + 2 * dh - 1) / (2 * dh));
        for (int x = clip.x1; x < clip.x2; x++) {
            int64_t tx = x - to.x;
            if (to.mirror_x) tx = dw - 1 - tx;
            uint32_t p;
            if (bilinear) {
                int64_t pu = ((2 * tx + 1) * sw * 256 - dw * 256);
                pu = pu >= 0 ? pu / (2 * dw) : -((-pu + 2 * dw - 1) / (2 * dw));
                p = SampleBilinear(src, pu, pv, mode.use_alpha);
            } else {
                // Since tx is at most dw - 1, the index stays below sw. Two texels stretched to
                // four columns give 0, 0, 1, 1.
                p = src.row(static_cast<int>(sy_near))[(2 * tx + 1) * sw / (2 * dw)];
                if (!mode.use_alpha) p |= 0xFF000000u;
            }
            Put(d + x, p, mode, dst.has_alpha);
        }
    }
}

/*
 * Draws shapes, lines and copies of pictures into RGBA pixel arrays through View windows. The
 * drawing functions end in View::set, which overwrites a pixel, or View::blend, which composites
 * onto it. Both test the bounds, so callers may pass coordinates outside the window. A View only
 * points to its Image, which must therefore outlive it.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

void View::blend(int x, int y, Rgba c) const {
    if (!inside(x, y) || c.a == 0) return;
    Rgba& d = img->at(ox + x, oy + y);
    // An opaque source or an empty target needs no mixing, and the stored colour of an empty pixel
    // must not tint the result.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    float sa = c.a / 255.0f, da = d.a / 255.0f;
    // Dividing by oa below takes the alpha weighting out of the colours again. White at alpha 128
    // over opaque black gives oa = 1 and channels of 128.
    float oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t t) {
        return uint8_t(std::lround((s * sa + t * da * (1 - sa)) / oa));
    };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(oa * 255))};
}

View Frame(Image& sheet, int fw, int fh, int i) {
    // The sheet must be at least one frame wide, as cols is a divisor. With 4 columns of 16
    // pixels, frame 5 starts at x = 16 in the second row.
    int cols = sheet.w / fw;
    return View(sheet, (i % cols) * fw, (i / cols) * fh, fw, fh);
}

Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t p, uint8_t q) { return uint8_t(std::lround(p + (q - p) * t)); };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba Shade(Rgba c, float f) {
    // Alpha is kept on both paths. A factor of 1.5 goes halfway to white, so a channel of 100
    // becomes 178; 2 and above give white.
    if (f <= 1) {
        auto m = [f](uint8_t p) { return uint8_t(std::lround(p * std::max(0.0f, f))); };
        return Rgba{m(c.r), m(c.g), m(c.b), c.a};
    }
    Rgba w = RGB(255, 255, 255, c.a);
    return Mix(c, w, std::min(1.0f, f - 1));
}

Rgba WithAlpha(Rgba c, int a) {
    c.a = uint8_t(std::clamp(a, 0, 255));
    return c;
}

void Fill(const View& v, Rgba c) {
    FillRect(v, 0, 0, v.w, v.h, c);
}

// Replaces pixels, alpha included, so a transparent colour erases; BlendRect would leave the
// picture as it was.
void FillRect(const View& v, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) v.set(i, j, c);
}

void BlendRect(const View& v, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) v.blend(i, j, c);
}

void FrameRect(const View& v, int x, int y, int w, int h, Rgba c) {
    HLine(v, x, x + w - 1, y, c);
    HLine(v, x, x + w - 1, y + h - 1, c);
    VLine(v, x, y, y + h - 1, c);
    VLine(v, x + w - 1, y, y + h - 1, c);
}

void HLine(const View& v, int x0, int x1, int y, Rgba c) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) v.blend(x, y, c);
}

void VLine(const View& v, int x, int y0, int y1, Rgba c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) v.blend(x, y, c);
}

void Line(const View& v, int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    // Bresenham's line for all directions: err holds the error of both axes, and dy is negative so
    // that each axis needs one test. (0,0) to (4,2) draws (0,0), (1,1), (2,1), (3,2), (4,2). Equal
    // ends draw one pixel.
    for (;;) {
        v.blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void FillEllipse(const View& v, float cx, float cy, float rx, float ry, Rgba c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Measured at pixel centres, so a circle of radius 4 around (4, 4) covers columns 0 to
            // 7 evenly.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) v.blend(x, y, c);
        }
}

void FillPolygon(const View& v, const std::vector<float>& xy, Rgba c) {
    size_t n = xy.size() / 2;
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            bool in = false;
            // Even-odd rule: each edge crossed to the right of the pixel centre flips in. j starts
            // at the last point, which closes the shape. The comparison of the two y tests skips
            // horizontal edges, so the division never sees yj equal to yi.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
            }
            if (in) v.blend(x, y, c);
        }
}

void Blit(const View& dst, const View& src, int x, int y, bool mirror) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            dst.blend(x + (mirror ? src.w - 1 - i : i), y + j, src.get(i, j));
}

void BlitScaled(const View& dst, const View& src, int x, int y, int scale) {
    for (int j = 0; j < src.h * scale; ++j)
        for (int i = 0; i < src.w * scale; ++i)
            dst.blend(x + i, y + j, src.get(i / scale, j / scale));
}

void Outline(const View& v, Rgba c, int alpha_threshold) {
    // Recorded before anything is drawn; otherwise fresh outline pixels would count as solid and
    // the outline would spread across the view.
    std::vector<uint8_t> solid(size_t(v.w) * v.h);
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) solid[size_t(y) * v.w + x] = v.get(x, y).a >= alpha_threshold;
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            if (solid[size_t(y) * v.w + x]) continue;
            bool near = false;
            for (int d = 0; d < 4 && !near; ++d) {
                int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                near = nx >= 0 && ny >= 0 && nx < v.w && ny < v.h && solid[size_t(ny) * v.w + nx];
            }
            if (near) v.set(x, y, c);
        }
}

void ClampAlpha(const View& v, int a) {
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            Rgba p = v.get(x, y);
            if (p.a > a) p.a = uint8_t(a), v.set(x, y, p);
        }
}

float Noise(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates work too and equal
    // arguments give equal results. The 24 bits kept at the end fit a float exactly.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / float(0xFFFFFF);
}

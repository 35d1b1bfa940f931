/*
 * Paints glass panes, windows, gems and night-sky pieces straight into a View, and supplies the
 * colour sets for text. The functions keep no state between calls; variation comes from Noise,
 * keyed by position or index and a seed. Shapes are built from the back forwards, fill first and
 * then edges, frames and sparkles, so the order of the calls within each one matters. Panes and
 * gems share one light direction, bright at the upper left and dark at the lower right.
 */
#include "style.h"

#include <algorithm>
#include <cmath>

TextStyle TextBright() {
    return {RGB(255, 255, 255), RGB(206, 220, 255), pal::kShadow};
}
TextStyle TextNormal() {
    return {RGB(226, 232, 255), RGB(160, 176, 226), pal::kShadow};
}
TextStyle TextGold() {
    return {RGB(255, 236, 150), RGB(226, 152, 48), pal::kShadow};
}
TextStyle TextDim() {
    return {RGB(118, 118, 150), RGB(84, 84, 116), RGB(10, 10, 24, 200)};
}

void GlassPane(const View& v, int x, int y, int w, int h, Rgba base, bool lead, int seed) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Runs from 0 at the upper left to 1 at the lower right; the max keeps a 1 by 1 pane
            // from dividing by zero.
            float t = (i + j) / float(std::max(1, w + h - 2));
            float grain = (Noise(x + i, y + j, seed) - 0.5f) * 0.12f;
            Rgba c = Shade(base, 1.12f - 0.3f * t + grain);
            // Shading is meant for the colour only, so the alpha of the base is put back.
            c.a = base.a;
            v.set(x + i, y + j, c);
        }
    // Light from the upper left, as the moon stands in the title picture.
    Rgba hi = WithAlpha(Shade(base, 1.6f), base.a);
    Rgba lo = WithAlpha(Shade(base, 0.55f), base.a);
    int in = lead ? 1 : 0;
    HLine(v, x + in, x + w - 1 - in, y + in, hi);
    VLine(v, x + in, y + in, y + h - 1 - in, hi);
    // The dark edges start one pixel late, leaving the top-right and bottom-left corners to the
    // bright ones.
    HLine(v, x + in + 1, x + w - 1 - in, y + h - 1 - in, lo);
    VLine(v, x + w - 1 - in, y + in + 1, y + h - 1 - in, lo);
    // Drawn last, since the glass fill also covered the outer ring.
    if (lead) FrameRect(v, x, y, w, h, pal::kLead);
}

void GlassWindow(const View& v, int x, int y, int w, int h, Rgba border) {
    FillRect(v, x, y, w, h, pal::kLead);
    for (int j = 2; j < h - 2; ++j)
        for (int i = 2; i < w - 2; ++i) {
            float t = j / float(h);
            Rgba c = Mix(RGB(24, 28, 70), RGB(12, 12, 40), t);
            if (Noise(x + i, y + j, 77) > 0.985f) c = Mix(c, pal::kMoonGlow, 0.35f);
            v.set(x + i, y + j, c);
        }
    FrameRect(v, x + 1, y + 1, w - 2, h - 2, border);
    FrameRect(v, x + 2, y + 2, w - 4, h - 4, Shade(border, 0.45f));
    HLine(v, x + 2, x + w - 3, y + 1, Shade(border, 1.5f));
    // Jewels at the corners.
    const int cx[4] = {x + 1, x + w - 2, x + 1, x + w - 2};
    const int cy[4] = {y + 1, y + 1, y + h - 2, y + h - 2};
    // The corners lie on the border ring, so the jewels must follow the frames.
    for (int k = 0; k < 4; ++k) {
        v.set(cx[k], cy[k], pal::kTopaz);
    }
}

void Gem(const View& v, float cx, float cy, float r, Rgba colour, float glint) {
    // Octagonal outline.
    std::vector<float> oct;
    // The half step turns the octagon so that flat sides, not points, face up, down, left and
    // right.
    for (int k = 0; k < 8; ++k) {
        float a = (k + 0.5f) * 3.14159265f / 4;
        oct.push_back(cx + r * std::cos(a));
        oct.push_back(cy + r * std::sin(a));
    }
    FillPolygon(v, oct, pal::kLead);
    float ri = r - 1.0f;
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Works out as the larger offset plus a quarter of the smaller, which gives
            // eight-sided rings: offsets 4 and 2 make 4.5.
            float d = std::max(std::abs(dx), std::abs(dy)) * 0.75f +
                      (std::abs(dx) + std::abs(dy)) * 0.25f * 1.0f;
            if (d > ri * 0.92f) continue;
            // Facets: lighter towards the upper left, a bright table in the middle.
            float ang = std::atan2(dy, dx);
            // Eighths of a turn counted from the left. With y pointing down, offset (-1, -2) falls
            // in facet 1, the brightest at 1.45, and (1, 2) in facet 5, the darkest at 0.5. The
            // mask folds an angle of exactly pi back to facet 0.
            int facet = int(std::floor((ang + 3.14159265f) / (3.14159265f / 4))) & 7;
            static constexpr float kFacetLight[8] = {1.05f, 1.45f, 1.3f,  0.9f,
                                                     0.62f, 0.5f,  0.68f, 0.82f};
            float f = kFacetLight[facet];
            if (d < ri * 0.4f)
                f = 1.5f; // the table
            else if (d < ri * 0.52f)
                f = 1.85f; // its bright rim
            else if (d > ri * 0.8f)
                f *= 0.85f; // the girdle
            v.set(x, y, Shade(colour, f));
        }
    if (glint >= 0) {
        float gx = cx - r * 0.5f + glint * r, gy = cy - r * 0.45f + glint * r * 0.5f;
        Twinkle(v, int(gx), int(gy), 2, RGB(255, 255, 255));
    }
}

// The halo goes from wide and faint, r + 12 at alpha 10, to narrow and stronger, r + 3 at alpha
// 28, before the disc covers its middle.
void Moon(const View& v, float cx, float cy, float r, bool glow) {
    if (glow)
        for (int k = 4; k >= 1; --k)
            FillEllipse(v, cx, cy, r + k * 3.0f, r + k * 3.0f,
                        WithAlpha(pal::kMoonGlow, 10 + 6 * (4 - k)));
    FillEllipse(v, cx, cy, r, r, pal::kMoon);
    // Maria: a few soft grey patches.
    FillEllipse(v, cx - r * 0.3f, cy - r * 0.2f, r * 0.28f, r * 0.22f, RGB(196, 204, 232, 170));
    FillEllipse(v, cx + r * 0.25f, cy + r * 0.3f, r * 0.2f, r * 0.16f, RGB(200, 208, 236, 150));
    FillEllipse(v, cx + r * 0.35f, cy - r * 0.35f, r * 0.12f, r * 0.1f, RGB(206, 212, 240, 140));
}

void Stars(const View& v, int count, int seed, Rgba colour) {
    for (int k = 0; k < count; ++k) {
        int x = int(Noise(k, 1, seed) * v.w), y = int(Noise(k, 2, seed) * v.h);
        float b = Noise(k, 3, seed);
        if (b > 0.9f)
            Twinkle(v, x, y, 1, colour);
        else
            v.blend(x, y, WithAlpha(colour, int(90 + 160 * b)));
    }
}

void Mosaic(const View& v, Rgba a, Rgba b, int cell, int seed) {
    // Diamond quarries: a lattice rotated 45 degrees, each pane its own shade.
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            // The offset keeps w from going negative in views up to 4097 rows high; below zero,
            // integer division rounds towards zero and would merge two panes into one.
            int u = x + y, w = x - y + 4096;
            int cu = u / cell, cw = w / cell;
            bool edge = (u % cell == 0) || (w % cell == 0);
            float t = Noise(cu, cw, seed);
            Rgba c = Mix(a, b, t);
            float lu = (u % cell) / float(cell);
            c = Shade(c, 1.08f - 0.16f * lu);
            v.set(x, y, edge ? Mix(pal::kLead, c, 0.25f) : c);
        }
}

void Twinkle(const View& v, int cx, int cy, int size, Rgba c) {
    v.blend(cx, cy, c);
    for (int k = 1; k <= size; ++k) {
        // Arms fade outwards: with size 2 and alpha 255 the steps are 170 and 85.
        Rgba f = WithAlpha(c, c.a * (size + 1 - k) / (size + 1));
        v.blend(cx + k, cy, f);
        v.blend(cx - k, cy, f);
        v.blend(cx, cy + k, f);
        v.blend(cx, cy - k, f);
    }
}

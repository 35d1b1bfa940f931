// Drawing state and the drawing operations: targets, clip, draw mode, blend mode, present.
#include <algorithm>
#include <cmath>

#include "kit/backend.h"
#include "kit/blit.h"
#include "kit/graph_store.h"
#include "kit/kit.h"
#include "kit/kit_state.h"

namespace {

int target_handle = DX_SCREEN_BACK;
ClipRect area{0, 0, 0, 0};
int blend_mode = DX_BLENDMODE_NOBLEND;
int blend_param = 255;
// The screen that the last "stretch onto the back buffer" chose for presenting: the window
// stretch happens on the GPU, so the back buffer itself is never scaled up on the CPU.
int present_source = 0;

Graph* Target() {
    return target_handle == DX_SCREEN_BACK ? KitBackBuffer() : KitGraphGet(target_handle);
}

ClipRect FullArea(const Graph* g) {
    return g ? ClipRect{0, 0, g->width, g->height} : ClipRect{0, 0, 0, 0};
}

BlitMode ModeFor(int trans) {
    return BlitMode{trans != 0, blend_mode == DX_BLENDMODE_ALPHA ? blend_param : 255};
}

// The part of [a1, a2) x [b1, b2) (64-bit, any size) inside the draw area.
ClipRect Clip(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    ClipRect r;
    r.x1 = static_cast<int>(std::max<int64_t>(x1, area.x1));
    r.y1 = static_cast<int>(std::max<int64_t>(y1, area.y1));
    r.x2 = static_cast<int>(std::min<int64_t>(x2, area.x2));
    r.y2 = static_cast<int>(std::min<int64_t>(y2, area.y2));
    if (r.x2 < r.x1) r.x2 = r.x1;
    if (r.y2 < r.y1) r.y2 = r.y1;
    return r;
}

bool Empty(const ClipRect& r) {
    return r.x2 <= r.x1 || r.y2 <= r.y1;
}

// Draws `src` unscaled with its top left corner at (x, y).
int DrawPlain(int64_t x, int64_t y, const Graph& src, int trans, bool mirror_x) {
    Graph* dst = Target();
    if (!dst) return -1;
    ClipRect r = Clip(x, y, x + src.width, y + src.height);
    if (Empty(r)) return 0;
    BlitRows(*dst, r.x1, r.y1, src, static_cast<int>(r.x1 - x), static_cast<int>(r.y1 - y),
             r.x2 - r.x1, r.y2 - r.y1, mirror_x, ModeFor(trans));
    return 0;
}

// 0.5 when `half_extent` is half an odd whole number of pixels, else 0.
double HalfPixelFor(double half_extent) {
    double across = 2.0 * half_extent;
    double whole = std::round(across);
    return std::fabs(across - whole) < 1e-6 && std::fmod(whole, 2.0) == 1.0 ? 0.5 : 0.0;
}

} // namespace

void KitDrawReset() {
    target_handle = DX_SCREEN_BACK;
    blend_mode = DX_BLENDMODE_NOBLEND;
    blend_param = 255;
    present_source = 0;
    area = FullArea(KitBackBuffer());
    if (kit_settings.area_set) {
        ClipRect full = area;
        area = ClipRect{std::clamp(kit_settings.area_x1, 0, full.x2),
                        std::clamp(kit_settings.area_y1, 0, full.y2),
                        std::clamp(kit_settings.area_x2, 0, full.x2),
                        std::clamp(kit_settings.area_y2, 0, full.y2)};
    }
}

int SetDrawMode(int mode) {
    kit_settings.draw_mode = mode == 1 ? 1 : 0;
    return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
    if (!kit_started) {
        kit_settings.area_set = true;
        kit_settings.area_x1 = x1;
        kit_settings.area_y1 = y1;
        kit_settings.area_x2 = x2;
        kit_settings.area_y2 = y2;
        return 0;
    }
    Graph* g = Target();
    if (!g) return -1;
    area = ClipRect{std::clamp(x1, 0, g->width), std::clamp(y1, 0, g->height),
                    std::clamp(x2, 0, g->width), std::clamp(y2, 0, g->height)};
    return 0;
}

int SetDrawScreen(int handle) {
    if (!kit_started) return -1;
    Graph* g = handle == DX_SCREEN_BACK ? KitBackBuffer() : KitGraphGet(handle);
    if (!g || !g->is_screen) return -1;
    target_handle = handle;
    area = FullArea(g); // a new target starts with its whole surface as the draw area
    return 0;
}

int ClearDrawScreen(const void* /*rect*/) {
    Graph* g = Target();
    if (!g) return kit_started ? -1 : -1;
    uint32_t black = g->has_alpha ? 0u : 0xFF000000u;
    for (int r = 0; r < g->height; r++) std::fill(g->row(r), g->row(r) + g->width, black);
    if (target_handle == DX_SCREEN_BACK) present_source = 0;
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    blend_mode = mode == DX_BLENDMODE_ALPHA ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND;
    blend_param = blend_mode == DX_BLENDMODE_ALPHA ? std::clamp(param, 0, 255) : 255;
    return 0;
}

unsigned int GetColor(int red, int green, int blue) {
    return (unsigned(std::clamp(red, 0, 255)) << 16) | (unsigned(std::clamp(green, 0, 255)) << 8) |
           unsigned(std::clamp(blue, 0, 255));
}

int DrawGraph(int x, int y, int handle, int trans) {
    const Graph* src = KitGraphGet(handle);
    if (!src) return -1;
    return DrawPlain(x, y, *src, trans, false);
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int trans) {
    const Graph* src = KitGraphGet(handle);
    if (!src) return -1;
    if (target_handle == DX_SCREEN_BACK && src->is_screen) {
        present_source = handle; // the window stretch is the backend's
        return 0;
    }
    Graph* dst = Target();
    if (!dst) return -1;
    // 64-bit sizes: corners far apart (x -9999 against a real one) may span more than an int.
    StretchRect to{std::min(x1, x2),           std::min(y1, y2), std::abs(int64_t(x2) - x1),
                   std::abs(int64_t(y2) - y1), x2 < x1,          y2 < y1};
    if (to.width == 0 || to.height == 0) return 0;
    if (to.width == src->width && to.height == src->height && !to.mirror_y)
        return DrawPlain(to.x, to.y, *src, trans, to.mirror_x);
    ClipRect r = Clip(to.x, to.y, to.x + to.width, to.y + to.height);
    if (Empty(r)) return 0;
    BlitStretch(*dst, to, r, *src, kit_settings.draw_mode == 1, ModeFor(trans));
    return 0;
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int trans, int reverse_x) {
    const Graph* src = KitGraphGet(handle);
    if (!src) return -1;
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale <= 0.0 || scale > 1024.0) return 0;
    if (scale == 1.0 && angle == 0.0)
        return DrawPlain(int64_t(x) - src->width / 2, int64_t(y) - src->height / 2, *src, trans,
                         reverse_x != 0);
    Graph* dst = Target();
    if (!dst) return -1;
    // The mirror flips the picture before it is turned, which is the picture turned the other
    // way and then flipped about its centre column: done that way, a mirrored picture covers
    // exactly the pixels of the unmirrored one, whatever its size, scale and turn.
    bool mirror = reverse_x != 0;
    double turn = mirror ? -angle : angle;
    double c = std::cos(turn), s = std::sin(turn);
    double hw = src->width * scale / 2.0, hh = src->height * scale / 2.0;
    double ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
    // The centre on the target, in pixel edges. Where the drawn picture spans an odd number
    // of pixels it is centred on pixel (x, y), as the unscaled picture is drawn; centred on
    // the corner, both its edges would fall on pixel centres and a rounding would choose.
    double half_x = HalfPixelFor(ex), half_y = HalfPixelFor(ey);
    double cx = x + half_x, cy = y + half_y;
    // Column X mirrors onto column flip_sum - X; the box is kept symmetric about the centre.
    int64_t flip_sum = 2 * int64_t(x) - 1 + (half_x != 0.0 ? 1 : 0);
    int64_t left = static_cast<int64_t>(std::floor(cx - ex)) - 1;
    ClipRect r = Clip(left, static_cast<int64_t>(std::floor(cy - ey)) - 1, flip_sum - left + 1,
                      static_cast<int64_t>(std::ceil(cy + ey)) + 2);
    if (Empty(r)) return 0;
    // Target pixel centre p maps back by the inverse turn and scale around the centre.
    double inv = 1.0 / scale;
    InverseMap m;
    m.ux = c * inv;
    m.uy = s * inv;
    m.vx = -s * inv;
    m.vy = c * inv;
    double px = 0.5 - cx, py = 0.5 - cy;
    m.u0 = (c * px + s * py) * inv + src->width / 2.0;
    m.v0 = (-s * px + c * py) * inv + src->height / 2.0;
    m.flip_x = mirror;
    m.flip_sum = flip_sum;
    BlitMapped(*dst, r, *src, m, kit_settings.draw_mode == 1, ModeFor(trans));
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fill) {
    Graph* dst = Target();
    if (!dst) return -1;
    // 64-bit, so that a box wider than an int can count stays a box.
    int64_t a1 = std::min(x1, x2), a2 = std::max(x1, x2);
    int64_t b1 = std::min(y1, y2), b2 = std::max(y1, y2);
    int opacity = blend_mode == DX_BLENDMODE_ALPHA ? blend_param : 255;
    uint32_t colour = color & 0x00FFFFFFu;
    auto fill_clipped = [&](int64_t l, int64_t t, int64_t r, int64_t b) {
        ClipRect c = Clip(l, t, r, b);
        if (!Empty(c)) FillRect(*dst, c.x1, c.y1, c.x2, c.y2, colour, opacity);
    };
    if (fill || a2 - a1 <= 2 || b2 - b1 <= 2) {
        fill_clipped(a1, b1, a2, b2);
    } else {
        fill_clipped(a1, b1, a2, b1 + 1);         // top
        fill_clipped(a1, b2 - 1, a2, b2);         // bottom
        fill_clipped(a1, b1 + 1, a1 + 1, b2 - 1); // left
        fill_clipped(a2 - 1, b1 + 1, a2, b2 - 1); // right
    }
    return 0;
}

int ScreenFlip() {
    if (!kit_started) return -1;
    const Graph* shown = present_source ? KitGraphGet(present_source) : nullptr;
    if (!shown) shown = KitBackBuffer();
    if (!shown) return -1;
    bool ok = BackendPresent(shown->row(0), shown->width, shown->height, shown->pitch());
    BackendAudioFrameDone();
    return ok ? 0 : -1;
}

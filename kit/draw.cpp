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
    StretchRect to{std::min(x1, x2),  std::min(y1, y2), std::abs(x2 - x1),
                   std::abs(y2 - y1), x2 < x1,          y2 < y1};
    if (to.width == 0 || to.height == 0) return 0;
    if (to.width == src->width && to.height == src->height && !to.mirror_y)
        return DrawPlain(to.x, to.y, *src, trans, to.mirror_x);
    ClipRect r = Clip(to.x, to.y, int64_t(to.x) + to.width, int64_t(to.y) + to.height);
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
    // Bounding box of the turned picture around its centre.
    double c = std::cos(angle), s = std::sin(angle);
    double hw = src->width * scale / 2.0, hh = src->height * scale / 2.0;
    double ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
    ClipRect r = Clip(
        static_cast<int64_t>(std::floor(x - ex)), static_cast<int64_t>(std::floor(y - ey)),
        static_cast<int64_t>(std::ceil(x + ex)) + 1, static_cast<int64_t>(std::ceil(y + ey)) + 1);
    if (Empty(r)) return 0;
    // Target pixel centre p maps back by the inverse turn and scale around (x, y).
    double inv = 1.0 / scale;
    double mirror = reverse_x ? -1.0 : 1.0;
    InverseMap m;
    m.ux = c * inv * mirror;
    m.uy = s * inv * mirror;
    m.vx = -s * inv;
    m.vy = c * inv;
    double px = 0.5 - x, py = 0.5 - y;
    m.u0 = (c * px + s * py) * inv * mirror + src->width / 2.0;
    m.v0 = (-s * px + c * py) * inv + src->height / 2.0;
    BlitMapped(*dst, r, *src, m, kit_settings.draw_mode == 1, ModeFor(trans));
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fill) {
    Graph* dst = Target();
    if (!dst) return -1;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    int opacity = blend_mode == DX_BLENDMODE_ALPHA ? blend_param : 255;
    uint32_t colour = color & 0x00FFFFFFu;
    auto fill_clipped = [&](int64_t a1, int64_t b1, int64_t a2, int64_t b2) {
        ClipRect r = Clip(a1, b1, a2, b2);
        if (!Empty(r)) FillRect(*dst, r.x1, r.y1, r.x2, r.y2, colour, opacity);
    };
    if (fill || x2 - x1 <= 2 || y2 - y1 <= 2) {
        fill_clipped(x1, y1, x2, y2);
    } else {
        fill_clipped(x1, y1, x2, int64_t(y1) + 1);                           // top
        fill_clipped(x1, int64_t(y2) - 1, x2, y2);                           // bottom
        fill_clipped(x1, int64_t(y1) + 1, int64_t(x1) + 1, int64_t(y2) - 1); // left
        fill_clipped(int64_t(x2) - 1, int64_t(y1) + 1, x2, int64_t(y2) - 1); // right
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

// Pictures in memory: straight (not premultiplied) RGBA, and the few drawing operations the
// generator needs. A View is a clipped window into an Image, so drawing one frame of a sheet
// can never spill into its neighbours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba RGB(int r, int g, int b, int a = 255) {
    return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * height) {}
    Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }
};

struct View {
    Image* img = nullptr;
    int ox = 0, oy = 0, w = 0, h = 0;
    View() = default;
    View(Image& image) : img(&image), w(image.w), h(image.h) {}
    View(Image& image, int x, int y, int width, int height)
        : img(&image), ox(x), oy(y), w(width), h(height) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba get(int x, int y) const { return inside(x, y) ? img->at(ox + x, oy + y) : Rgba{}; }
    void set(int x, int y, Rgba c) const {
        if (inside(x, y)) img->at(ox + x, oy + y) = c;
    }
    // "Over" compositing of a straight-alpha colour onto the pixel.
    void blend(int x, int y, Rgba c) const;
};

// Frame i of a sheet cut into frames of fw x fh, cols to a row.
View Frame(Image& sheet, int fw, int fh, int i);

Rgba Mix(Rgba a, Rgba b, float t); // t 0 gives a, 1 gives b (alpha mixed too)
Rgba Shade(Rgba c, float f);       // f < 1 darkens, > 1 lightens towards white
Rgba WithAlpha(Rgba c, int a);

void Fill(const View& v, Rgba c);
void FillRect(const View& v, int x, int y, int w, int h, Rgba c);
void BlendRect(const View& v, int x, int y, int w, int h, Rgba c);
void FrameRect(const View& v, int x, int y, int w, int h, Rgba c);
void HLine(const View& v, int x0, int x1, int y, Rgba c);
void VLine(const View& v, int x, int y0, int y1, Rgba c);
void Line(const View& v, int x0, int y0, int x1, int y1, Rgba c);
void FillEllipse(const View& v, float cx, float cy, float rx, float ry, Rgba c);
void FillPolygon(const View& v, const std::vector<float>& xy, Rgba c);
// Copies src over dst at (x, y), blending by alpha; mirror flips it left to right.
void Blit(const View& dst, const View& src, int x, int y, bool mirror = false);
void BlitScaled(const View& dst, const View& src, int x, int y, int scale);
// A one-pixel dark outline around every opaque pixel of the view (in place).
void Outline(const View& v, Rgba c, int alpha_threshold = 1);
// Makes every pixel's alpha at most a.
void ClampAlpha(const View& v, int a);

// Small deterministic noise (hash of coordinates and a seed), 0..1.
float Noise(int x, int y, int seed);

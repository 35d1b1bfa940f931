// Pixel-exact drawing on small targets.
#include <climits>
#include <cmath>

#include "tests/kit/kit_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                   kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

// The mix the kit promises: each channel round((s a + d (255 - a)) / 255).
uint32_t Mix(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

using DrawTest = KitTest;

TEST_F(DrawTest, DrawGraphClipsToTargetAndArea) {
    struct Case {
        int x, y;
        int area[4];                // -1: the whole target
        std::vector<uint32_t> want; // 4x3 target
    };
    const uint32_t o = kBlack, R = kRed, G = kGreen, B = kBlue, W = kWhite;
    // The picture: R G / B W.
    const Case cases[] = {
        {0, 0, {-1}, {R, G, o, o, B, W, o, o, o, o, o, o}},
        {-1, -1, {-1}, {W, o, o, o, o, o, o, o, o, o, o, o}},
        {3, 2, {-1}, {o, o, o, o, o, o, o, o, o, o, o, R}},
        {-9999, 0, {-1}, {o, o, o, o, o, o, o, o, o, o, o, o}},
        {2147483000, 0, {-1}, {o, o, o, o, o, o, o, o, o, o, o, o}},
        {1, 0, {2, 1, 4, 3}, {o, o, o, o, o, o, W, o, o, o, o, o}},
        {0, 0, {1, 1, 1, 3}, {o, o, o, o, o, o, o, o, o, o, o, o}}, // empty area
    };
    int picture = Picture(2, 2, {R, G, B, W});
    for (const Case& c : cases) {
        int target = Target(4, 3);
        if (c.area[0] >= 0) SetDrawArea(c.area[0], c.area[1], c.area[2], c.area[3]);
        DrawGraph(c.x, c.y, picture, TRUE);
        EXPECT_EQ(Pixels(target), c.want) << "at " << c.x << "," << c.y;
    }
}

TEST_F(DrawTest, AlphaAndTransFlag) {
    const uint32_t bg = 0xFF6496C8u; // 100, 150, 200
    const std::vector<uint32_t> picture_pixels = {0x00FFFFFFu, 0x80C80A32u, 0xFF123456u,
                                                  0x01FFFFFFu, 0xFE000000u};
    int picture = Picture(5, 1, picture_pixels);
    int target = Target(5, 1, bg);
    DrawGraph(0, 0, picture, TRUE);
    std::vector<uint32_t> want;
    for (uint32_t p : picture_pixels) want.push_back(Mix(p, bg, p >> 24));
    EXPECT_EQ(Pixels(target), want);
    EXPECT_EQ(want[0], bg);
    EXPECT_EQ(want[2], 0xFF123456u);

    // Without the trans flag the colour is copied whatever its alpha.
    target = Target(5, 1, bg);
    DrawGraph(0, 0, picture, FALSE);
    want.clear();
    for (uint32_t p : picture_pixels) want.push_back(p | 0xFF000000u);
    EXPECT_EQ(Pixels(target), want);
}

TEST_F(DrawTest, BlendModeAppliesToPicturesAndBoxes) {
    int target = Target(4, 1, kWhite);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(0, 0, 2, 1, GetColor(0, 0, 0), TRUE);
    int half = Picture(1, 1, {0x80FF0000u});
    int solid = Picture(1, 1, {kBlue});
    DrawGraph(2, 0, half, TRUE);  // its own alpha times the blend: round(128 * 128 / 255) = 64
    DrawGraph(3, 0, solid, TRUE); // opaque picture at 128
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    EXPECT_EQ(Pixels(target),
              (std::vector<uint32_t>{0xFF7F7F7Fu, 0xFF7F7F7Fu, Mix(kRed, kWhite, 64),
                                     Mix(kBlue, kWhite, 128)}));
    // Blend off again: a box is opaque.
    DrawBox(0, 0, 1, 1, GetColor(0, 255, 0), TRUE);
    EXPECT_EQ(PixelAt(target, 0, 0), kGreen);
    // A blend parameter of 0 draws nothing.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 0);
    DrawBox(0, 0, 4, 1, GetColor(255, 0, 0), TRUE);
    DrawGraph(3, 0, solid, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    EXPECT_EQ(PixelAt(target, 0, 0), kGreen);
}

TEST_F(DrawTest, BoxCornersAreExclusive) {
    struct Case {
        int x1, y1, x2, y2, fill;
        const char* want; // 5x4, '#' drawn
    };
    const Case cases[] = {
        {1, 1, 3, 4, TRUE,
         "....."
         ".##.."
         ".##.."
         ".##.."},
        {0, 0, 5, 4, FALSE,
         "#####"
         "#...#"
         "#...#"
         "#####"},
        {3, 4, 1, 1, TRUE,
         "....."
         ".##.."
         ".##.."
         ".##.."}, // corners given the other way round
        {1, 0, 4, 2, FALSE,
         ".###."
         ".###."
         "....."
         "....."}, // too thin for a hole
        {2, 2, 2, 4, TRUE,
         "....."
         "....."
         "....."
         "....."},
        {-5, -5, 100, 1, TRUE,
         "#####"
         "....."
         "....."
         "....."},
        {-9999, 0, -9990, 4, TRUE,
         "....."
         "....."
         "....."
         "....."},
        {INT_MIN, 0, INT_MAX, 4, FALSE,
         "#####"
         "....."
         "....."
         "#####"}, // wider than an int can count: still an outline
    };
    for (const Case& c : cases) {
        int target = Target(5, 4);
        DrawBox(c.x1, c.y1, c.x2, c.y2, GetColor(255, 255, 255), c.fill);
        std::string got;
        for (uint32_t p : Pixels(target)) got += p == kWhite ? '#' : '.';
        EXPECT_EQ(got, c.want) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

TEST_F(DrawTest, RotaGraphCentresMirrorsAndScales) {
    const uint32_t o = kBlack, R = kRed, G = kGreen;
    int picture = Picture(2, 1, {R, G});
    struct Case {
        double scale;
        int mirror;
        std::vector<uint32_t> want; // 4x3 target, centre (2, 1)
    };
    const Case cases[] = {
        {1.0, FALSE, {o, o, o, o, o, R, G, o, o, o, o, o}},
        {1.0, TRUE, {o, o, o, o, o, G, R, o, o, o, o, o}},
        {2.0, FALSE, {R, R, G, G, R, R, G, G, o, o, o, o}},
        {2.0, TRUE, {G, G, R, R, G, G, R, R, o, o, o, o}},
    };
    SetDrawMode(0);
    for (const Case& c : cases) {
        int target = Target(4, 3);
        DrawRotaGraph(2, 1, c.scale, 0.0, picture, TRUE, c.mirror);
        EXPECT_EQ(Pixels(target), c.want) << "scale " << c.scale << " mirror " << c.mirror;
    }
    // A 16 x 16 character centred on (x, y) covers x - 8 .. x + 7.
    int sprite = Picture(16, 16, std::vector<uint32_t>(256, kRed));
    int target = Target(40, 40);
    DrawRotaGraph(20, 20, 1.0, 0.0, sprite, TRUE, TRUE);
    EXPECT_EQ(PixelAt(target, 12, 12), kRed);
    EXPECT_EQ(PixelAt(target, 27, 27), kRed);
    EXPECT_EQ(PixelAt(target, 11, 12), kBlack);
    EXPECT_EQ(PixelAt(target, 28, 27), kBlack);
    // A half turn of the 2 x 1 picture swaps its ends like a mirror.
    target = Target(4, 3);
    DrawRotaGraph(2, 1, 1.0, 3.14159265358979323846, picture, TRUE, FALSE);
    EXPECT_EQ(PixelAt(target, 1, 1), G);
    EXPECT_EQ(PixelAt(target, 2, 1), R);
}

// Every pixel of a w x h picture in its own colour, so a drawn pixel tells where it came from.
std::vector<uint32_t> NumberedPixels(int w, int h) {
    std::vector<uint32_t> argb;
    for (int i = 0; i < w * h; i++) argb.push_back(0xFF000000u | static_cast<uint32_t>(i + 1) << 4);
    return argb;
}

struct Box {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN; // drawn pixels, inclusive
};
Box DrawnBox(const std::vector<uint32_t>& pixels, int w) {
    Box b;
    for (size_t i = 0; i < pixels.size(); i++) {
        if (pixels[i] == kBlack) continue;
        int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
        b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
    }
    return b;
}

TEST_F(DrawTest, RotaGraphMirrorStaysInPlaceForOddAndEvenSizes) {
    constexpr int kW = 32, kH = 24, kX = 16, kY = 12;
    const double angles[] = {0.0, 1e-9, 1.5707963267948966, 0.3};
    SetDrawMode(0);
    for (int w = 1; w <= 4; w++) {
        for (int h = 1; h <= 3; h++) {
            int picture = Picture(w, h, NumberedPixels(w, h));
            // Unscaled and unturned: the picture's middle (the right one of two) sits on (x, y).
            int target = Target(kW, kH);
            DrawRotaGraph(kX, kY, 1.0, 0.0, picture, TRUE, FALSE);
            const std::vector<uint32_t> still = Pixels(target);
            EXPECT_EQ(PixelAt(target, kX, kY), NumberedPixels(w, h)[(h / 2) * w + w / 2])
                << w << "x" << h;
            for (double scale : {1.0, 1.5, 2.0, 3.0}) {
                for (double angle : angles) {
                    auto draw = [&](double a, int mirror) {
                        int t = Target(kW, kH);
                        DrawRotaGraph(kX, kY, scale, a, picture, TRUE, mirror);
                        return Pixels(t);
                    };
                    const std::vector<uint32_t> plain = draw(angle, FALSE);
                    const std::vector<uint32_t> mirrored = draw(angle, TRUE);
                    const std::vector<uint32_t> opposite = draw(-angle, FALSE);
                    const std::string what = std::to_string(w) + "x" + std::to_string(h) +
                                             " scale " + std::to_string(scale) + " angle " +
                                             std::to_string(angle);
                    // The mirror flips the picture before it is turned: the same as the plain
                    // picture turned the other way and flipped about its own middle column.
                    Box b = DrawnBox(opposite, kW); // none for one pixel turned off its grid
                    std::vector<uint32_t> flipped(opposite.size(), kBlack);
                    for (int y = 0; y < kH; y++)
                        for (int x = b.x1; x <= b.x2; x++)
                            flipped[y * kW + x] = opposite[y * kW + (b.x1 + b.x2 - x)];
                    EXPECT_EQ(mirrored, flipped) << what;
                    // A square turn or none covers the same pixels mirrored or not.
                    Box m = DrawnBox(mirrored, kW), p = DrawnBox(plain, kW);
                    if (angle != 0.3) {
                        EXPECT_EQ(std::tie(m.x1, m.y1, m.x2, m.y2),
                                  std::tie(p.x1, p.y1, p.x2, p.y2))
                            << what;
                    }
                    // A turn too small to see draws what no turn draws.
                    if (scale == 1.0 && angle == 1e-9) {
                        EXPECT_EQ(plain, still) << what;
                    }
                }
            }
        }
    }
    // Three times one pixel covers the pixel at (x, y) and one on each side.
    int dot = Picture(1, 1, {kRed});
    int target = Target(5, 5);
    DrawRotaGraph(2, 2, 3.0, 0.0, dot, TRUE, TRUE);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++)
            EXPECT_EQ(PixelAt(target, x, y), x >= 1 && x <= 3 && y >= 1 && y <= 3 ? kRed : kBlack)
                << x << "," << y;
}

TEST_F(DrawTest, ExtendGraphStretchesNearestOrBilinear) {
    int picture = Picture(2, 1, {kBlack, kWhite});
    struct Case {
        int mode, x1, x2;
        std::vector<uint32_t> want; // 6x1 target
    };
    const uint32_t o = kBlack, W = kWhite;
    const Case cases[] = {
        {0, 0, 4, {o, o, W, W, o, o}},
        {1, 0, 4, {o, 0xFF404040u, 0xFFBFBFBFu, W, o, o}},
        {1, 4, 0, {W, 0xFFBFBFBFu, 0xFF404040u, o, o, o}}, // right to left mirrors
        {0, 1, 7, {o, o, o, o, W, W}},                     // the 7th column is off the target
        {1, 2, 4, {o, o, o, W, o, o}},                     // same size: drawn as it is
        {1, 3, 3, {o, o, o, o, o, o}},                     // zero width
        {0, INT_MIN, INT_MAX, {W, W, W, W, W, W}},         // the right half starts at x 0
    };
    for (const Case& c : cases) {
        SetDrawMode(c.mode);
        int target = Target(6, 1);
        DrawExtendGraph(c.x1, 0, c.x2, 1, picture, FALSE);
        EXPECT_EQ(Pixels(target), c.want) << "mode " << c.mode << " " << c.x1 << "-" << c.x2;
    }
    // Bilinear keeps a transparent neighbour from darkening the edge: only coverage fades.
    SetDrawMode(1);
    int edge = Picture(2, 1, {0x00000000u, 0xFFFFFFFFu});
    int target = Target(4, 1, 0xFF0000FFu);
    DrawExtendGraph(0, 0, 4, 1, edge, TRUE);
    EXPECT_EQ(PixelAt(target, 1, 0), Mix(kWhite, 0xFF0000FFu, 64));
    EXPECT_EQ(PixelAt(target, 3, 0), kWhite);
}

TEST_F(DrawTest, PresentShowsTheCanvasStretchedOntoTheBackBuffer) {
    int canvas = MakeScreen(320, 240, FALSE);
    ASSERT_GT(canvas, 0);
    SetDrawScreen(canvas);
    ClearDrawScreen();
    DrawBox(10, 20, 11, 21, GetColor(1, 2, 3), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    DrawExtendGraph(0, 0, 640, 480, canvas, FALSE);
    SetDrawScreen(canvas);
    ASSERT_EQ(ScreenFlip(), 0);
    int w = 0, h = 0;
    const uint32_t* shown = HeadlessPresented(&w, &h);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(shown[20 * 320 + 10], 0xFF010203u);
    EXPECT_EQ(shown[20 * 320 + 11], 0xFF000000u);
}

TEST_F(DrawTest, BadHandlesDoNothing) {
    int target = Target(2, 2, kRed);
    for (int handle : {0, -1, 12345678, -2}) {
        DrawGraph(0, 0, handle, TRUE);
        DrawExtendGraph(0, 0, 2, 2, handle, TRUE);
        DrawRotaGraph(1, 1, 1.0, 0.0, handle, TRUE, TRUE);
        DeleteGraph(handle);
        int w = 7;
        if (handle != -2) {
            EXPECT_EQ(GetGraphSize(handle, &w, &w), -1);
        }
    }
    EXPECT_EQ(SetDrawScreen(0), -1);
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(4, kRed));
    // A deleted picture's handle stays dead.
    int picture = Picture(1, 1, {kBlue});
    DeleteGraph(picture);
    DrawGraph(0, 0, picture, FALSE);
    EXPECT_EQ(PixelAt(target, 0, 0), kRed);
}

} // namespace

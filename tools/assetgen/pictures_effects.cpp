// Effect sheets: one row of square frames each. Every effect fades out by its last frame,
// since it simply disappears after it.
#include "pictures.h"
#include "style.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Draws short animations into rows of frames and registers each finished row under a picture name.
// A sheet function makes a blank row, takes one frame at a time as a view into it, draws on that
// view and returns the image. Apart from the punch and the spikes, the sheets turn the frame
// number into a progress t from 0 to 1 that drives movement and fading together. Layers are
// blended in the order of the calls, so a later one lies on top. Nothing is carried from one frame
// to the next.
constexpr float kTau = 6.2831853f;

// Settings for one shower of shards. Distances are in frame sizes, so the same values suit frames
// of 16 and of 64 pixels; callers start from these defaults and overwrite what differs.
struct Burst {
    int count = 10;
    float reach = 0.5f;   // how far shards fly, in frame sizes
    float gravity = 0.3f; // pull down at the end, in frame sizes
    // Picks the scatter. It has to stay the same over all frames of a sheet, or the shards would
    // jump instead of flying on.
    int seed = 1;
    // Taken in turn by shard number: ten shards give four of the first colour and three of each
    // other one.
    Rgba colours[3] = {RGB(255, 255, 255), RGB(255, 200, 220), RGB(220, 60, 90)};
    float size = 2; // shard size in pixels at the start
};

// Draws the whole shower at moment t without remembering earlier frames: direction and speed
// depend only on the shard's number and the seed, so t alone moves a shard along its path.
void Shards(const View& f, float t, const Burst& b) {
    float cx = f.w / 2.0f, cy = f.h / 2.0f;
    for (int i = 0; i < b.count; ++i) {
        // Each shard gets its own slice of the circle and Noise shifts it within that, which
        // avoids both a regular star and bare sides.
        float a = kTau * (i + Noise(i, 1, b.seed) * 0.8f) / b.count;
        float v = 0.5f + 0.5f * Noise(i, 2, b.seed);
        float x = cx + std::cos(a) * v * t * b.reach * f.w;
        // Flight grows with t but the fall with t squared, so shards spread first and drop later.
        // With gravity 0.3 in a 16 pixel frame the fall is 1.2 pixels at t = 0.5 and 4.8 at t = 1.
        float y = cy + std::sin(a) * v * t * b.reach * f.h + b.gravity * t * t * f.h;
        float alpha = 1 - t * t;
        if (alpha <= 0.02f) continue;
        Rgba c = b.colours[i % 3];
        // A size of 2 draws three pixels up to t = 0.5 and a single one after that; the lower
        // limit of 1 keeps small shards visible until they have faded.
        int s = std::max(1, int(std::lround(b.size * (1 - 0.5f * t))));
        for (int j = 0; j < s; ++j)
            for (int k = 0; k < s - j; ++k) // little triangles of glass
                f.blend(int(x) + k, int(y) + j, WithAlpha(c, int(255 * alpha)));
    }
}

// Blends a soft circle of radius r around the frame's centre. The width is the fade distance to
// either side, so the band is twice as wide, and it must be above zero because it divides.
void Ring(const View& f, float r, float width, Rgba c) {
    float cx = f.w / 2.0f, cy = f.h / 2.0f;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Full strength on the radius, nothing at width away from it: with r = 5 and width =
            // 1.2, a pixel at distance 5.6 gets half of the colour's alpha.
            float k = 1 - std::abs(d - r) / width;
            if (k > 0) f.blend(x, y, WithAlpha(c, int(c.a * k)));
        }
}

Image Sheet(int size, int frames) {
    return Image(size * frames, size);
}

// Needs at least two frames, since t divides by frames - 1; that division also makes the last
// frame land exactly on t = 1, where Shards draws nothing.
Image ShardSheet(int size, int frames, const Burst& b, bool flash) {
    Image img = Sheet(size, frames);
    for (int i = 0; i < frames; ++i) {
        View f = Frame(img, size, size, i);
        float t = i / float(frames - 1);
        // The flash comes before the shards so that they stay visible over it. Its alpha is 150,
        // then 90.
        if (flash && i < 2)
            FillEllipse(f, size / 2.0f, size / 2.0f, size * 0.3f, size * 0.3f,
                        RGB(255, 255, 255, 150 - 60 * i));
        Shards(f, t, b);
    }
    return img;
}

Image StoneEffect() {
    Image img = Sheet(16, 10);
    for (int i = 0; i < 10; ++i) {
        View f = Frame(img, 16, 16, i);
        float t = i / 9.0f;
        // The gem rises one pixel and shrinks by one each frame, from 5.5 to 1.5. It stops after
        // five frames, before the size would fall below zero.
        if (i < 5) Gem(f, 8, 8 - i, 5.5f - i, RGB(160, 230, 255), -1);
        Ring(f, 2 + t * 6, 1.2f, RGB(255, 255, 255, int(220 * (1 - t))));
        for (int k = 0; k < 4; ++k) {
            // Four sparks a quarter turn apart; adding t turns them slightly while they move out,
            // so they spiral from the centre.
            float a = kTau * k / 4 + t;
            if (i < 9)
                Twinkle(f, 8 + int(std::cos(a) * t * 7), 8 + int(std::sin(a) * t * 7), 1,
                        RGB(255, 250, 200, int(255 * (1 - t))));
        }
    }
    return img;
}

Image MakeEffect() {
    Image img = Sheet(16, 10);
    for (int i = 0; i < 10; ++i) {
        View f = Frame(img, 16, 16, i);
        float t = i / 9.0f;
        // Half a sine wave: the veil starts and ends at zero and peaks near 197 in the middle
        // frames.
        int a = int(200 * std::sin(3.14159f * t));
        // A veil of light rising over the chip being made.
        for (int y = 0; y < 16; ++y) {
            int ya = int(a * (y / 15.0f));
            // Lights the lowest int(t * 16) rows only. In frame 4 that is 7 rows, 9 to 15, and the
            // bottom one is the brightest with alpha 98.
            if (y < 16 - int(t * 16)) continue;
            HLine(f, 1, 14, y, RGB(255, 236, 170, ya / 2));
        }
        for (int k = 0; k < 3; ++k)
            if (i < 9)
                Twinkle(f, 3 + k * 5, 14 - int(t * 14) + k * 2, 1,
                        RGB(255, 250, 210, 255 - int(250 * t)));
    }
    return img;
}

Image PunchEffect() {
    Image img = Sheet(16, 2);
    for (int i = 0; i < 2; ++i) {
        View f = Frame(img, 16, 16, i);
        // The eight rays are two pixels long and jump outwards, from radius 1 to 3 in the first
        // frame and from 4 to 6 in the second.
        int r = 3 + i * 3;
        Rgba c = RGB(255, 250, 220, i ? 110 : 255);
        for (int k = 0; k < 8; ++k) {
            float a = kTau * k / 8;
            Line(f, 8 + int(std::cos(a) * (r - 2)), 8 + int(std::sin(a) * (r - 2)),
                 8 + int(std::cos(a) * r), 8 + int(std::sin(a) * r), c);
        }
        if (i == 0) FillEllipse(f, 8, 8, 2, 2, RGB(255, 255, 255));
    }
    return img;
}

// Draws an explosion whose parts all follow the one radius r, so they spread together. In a 64
// pixel frame r goes from 6 to 34.8. Needs at least two frames.
Image BlastEffect(int size, int frames, Rgba core, Rgba rim, int seed) {
    Image img = Sheet(size, frames);
    for (int i = 0; i < frames; ++i) {
        View f = Frame(img, size, size, i);
        float t = i / float(frames - 1);
        float r = 6 + t * (size * 0.45f);
        // Rings and rays, not a filled ball: the cells underneath stay readable after the
        // first flash. The shock front is a diamond, the shape of the cells a blast reaches.
        Ring(f, r, 3.5f, WithAlpha(rim, int(255 * (1 - t * t))));
        Ring(f, r * 0.6f, 2.0f, WithAlpha(core, int(230 * (1 - t))));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Adding the two distances instead of taking the hypotenuse gives the diamond. Its
                // radius is r * 1.25, so in a 64 pixel frame it passes the sides at 32 between
                // frames 5 and 6 of nine, and only its slanted parts remain.
                float d = std::abs(x + 0.5f - size / 2.0f) + std::abs(y + 0.5f - size / 2.0f);
                float k = 1 - std::abs(d - r * 1.25f) / 2.5f;
                if (k > 0) f.blend(x, y, WithAlpha(Shade(core, 1.2f), int(200 * k * (1 - t))));
            }
        // Radius 14, 10, 6 with alpha 240, 170, 100. The limit matters: from frame 4 on the radius
        // would be negative.
        if (i < 3)
            FillEllipse(f, size / 2.0f, size / 2.0f, 14 - i * 4, 14 - i * 4,
                        RGB(255, 250, 220, 240 - i * 70));
        for (int k = 0; k < 12; ++k) {
            // The frame number goes into Noise here, unlike in Shards, so the rays flicker from
            // frame to frame.
            float a = kTau * (k + Noise(k, i, seed) * 0.3f) / 12;
            float r0 = r * 0.7f, r1 = r * 1.1f;
            Line(f, size / 2 + int(std::cos(a) * r0), size / 2 + int(std::sin(a) * r0),
                 size / 2 + int(std::cos(a) * r1), size / 2 + int(std::sin(a) * r1),
                 WithAlpha(core, int(200 * (1 - t))));
        }
        Burst b;
        b.count = 16, b.reach = 0.55f, b.gravity = 0.15f, b.seed = seed, b.size = 3;
        b.colours[0] = rim, b.colours[1] = core, b.colours[2] = RGB(255, 255, 255);
        Shards(f, t, b);
    }
    return img;
}

Image SpikesHit() {
    Image img = Sheet(16, 4);
    for (int i = 0; i < 4; ++i) {
        View f = Frame(img, 16, 16, i);
        int a = 255 - i * 70;
        for (int k = 0; k < 3; ++k) {
            int x = 3 + k * 5;
            // The top climbs three pixels a frame and the foot two, so the spike stretches as it
            // leaves the ground: rows 9 to 15 in frame 0, rows 3 to 11 in frame 2.
            Line(f, x, 15 - i * 2, x, 9 - i * 3, RGB(255, 120, 140, a));
            f.blend(x, 8 - i * 3, RGB(255, 255, 255, a));
        }
        if (i < 2) HLine(f, 1, 14, 15, RGB(255, 200, 210, a));
    }
    return img;
}

Image SweepEffect() {
    Image img = Sheet(32, 9);
    for (int i = 0; i < 9; ++i) {
        View f = Frame(img, 32, 32, i);
        float t = i / 8.0f;
        // The diamond grows from 4 to 16, half the frame, so its corners meet the sides just as
        // its alpha reaches zero.
        float r = 4 + t * 12;
        int a = int(230 * (1 - t));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float d = std::abs(x + 0.5f - 16) + std::abs(y + 0.5f - 16);
                float k = 1 - std::abs(d - r) / 1.6f;
                if (k > 0) f.blend(x, y, RGB(200, 220, 255, int(a * k)));
            }
        if (i < 3)
            FillRect(f, 8 + i * 2, 8 + i * 2, 16 - i * 4, 16 - i * 4,
                     RGB(255, 255, 255, 120 - i * 40));
        for (int k = 0; k < 4; ++k)
            if (i < 8)
                Twinkle(f, 16 + int(std::cos(kTau * k / 4 + t) * r),
                        16 + int(std::sin(kTau * k / 4 + t) * r), 1, RGB(255, 250, 220, a));
    }
    return img;
}

Image WarpEffect() {
    Image img = Sheet(32, 8);
    for (int i = 0; i < 8; ++i) {
        View f = Frame(img, 32, 32, i);
        float t = i / 7.0f;
        // The sine starts at 0.15 of its half wave, so the first frame is already lit with an
        // alpha of about 90, and it ends at zero.
        int a = int(200 * std::sin(3.14159f * (0.15f + 0.85f * t)) * (1 - t * 0.6f));
        // Half the width of the light column, narrowing from 7 to 1. The added 1 keeps the
        // division below valid in the last frame.
        float w = 6 * (1 - t) + 1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float k = 1 - std::abs(x + 0.5f - 16) / w;
                if (k > 0)
                    f.blend(x, y, RGB(200, 220, 255, int(a * k * (0.4f + 0.6f * (y / 31.0f)))));
            }
        for (int k = 0; k < 6; ++k) {
            // Sparks rise nearly 6 pixels a frame and wrap from top to bottom. Adding 64, two full
            // heights, moves nothing but keeps the value positive, as fmod would otherwise return
            // negative rows.
            int sy = int(std::fmod(28 - t * 40 + k * 9.0f + 64, 32.0f));
            int sx = 16 + int((Noise(k, 3, 4) - 0.5f) * 14);
            if (i < 7) Twinkle(f, sx, sy, 1, RGB(255, 255, 255, 230 - i * 30));
        }
    }
    return img;
}

// Draws a symbol that drifts up four pixels while it fades. A refusal wins over the direction, so
// both refused sheets come out the same.
Image UndoEffect(bool redo, bool refused) {
    Image img = Sheet(16, 10);
    for (int i = 0; i < 10; ++i) {
        View f = Frame(img, 16, 16, i);
        float t = i / 9.0f;
        int a = int(255 * (1 - t * t));
        int dy = -int(t * 4);
        Rgba c = refused ? RGB(170, 170, 190, a)
                 : redo  ? WithAlpha(pal::kTopaz, a)
                         : RGB(140, 200, 255, a);
        if (refused) {
            Line(f, 4, 4 + dy, 11, 11 + dy, c);
            Line(f, 11, 4 + dy, 4, 11 + dy, c);
            Line(f, 5, 4 + dy, 12, 11 + dy, WithAlpha(pal::kLead, a / 2));
        } else {
            // A curved arrow: back (left) for undo, forward (right) for redo.
            for (int k = 0; k <= 8; ++k) {
                // Sweeps from 18 to about 178 degrees, the upper half of a circle from right to
                // left. Redo mirrors each column with 15 - x, so 4 becomes 11.
                float ang = 3.14159f * (0.1f + k / 9.0f);
                int x = 8 + int(std::cos(ang) * 5), y = 9 + dy - int(std::sin(ang) * 5);
                f.blend(redo ? 15 - x : x, y, c);
                f.blend(redo ? 15 - x : x, y + 1, c);
            }
            int hx = redo ? 13 : 2;
            int s = redo ? -1 : 1;
            f.blend(hx, 9 + dy, c), f.blend(hx + s, 10 + dy, c), f.blend(hx - s, 10 + dy, c);
            f.blend(hx + 2 * s, 11 + dy, c), f.blend(hx - 2 * s, 11 + dy, c);
        }
    }
    return img;
}

// Sets only number, seed and colours; reach, gravity and size keep the defaults of Burst unless
// the caller changes them afterwards.
Burst GlassBurst(Rgba a, Rgba b, int seed, int count = 10) {
    Burst r;
    r.count = count, r.seed = seed;
    r.colours[0] = RGB(255, 255, 255), r.colours[1] = a, r.colours[2] = b;
    return r;
}

} // namespace

// The frame size given with each picture must equal the one its sheet was drawn with, or the row
// would be cut in the wrong places.
void MakeEffectPictures() {
    const Rgba ruby = RGB(214, 44, 84), ruby_l = RGB(255, 150, 170);
    const Rgba jelly = RGB(80, 220, 140, 200), jelly_l = RGB(190, 255, 210, 200);
    const Rgba frost = RGB(230, 230, 255), frost_l = RGB(180, 180, 230);
    AddPicture("graph/game/efe_stone.png", StoneEffect(), 16, 16);
    AddPicture("graph/game/efe_make.png", MakeEffect(), 16, 16);
    AddPicture("graph/game/efe_punch.png", PunchEffect(), 16, 16);
    AddPicture("graph/game/efe_chip_break_01.png",
               ShardSheet(16, 8, GlassBurst(ruby_l, frost, 5), true), 16, 16);
    AddPicture("graph/game/efe_bomb.png",
               BlastEffect(64, 9, RGB(255, 220, 120), RGB(255, 110, 60), 7), 64, 64);
    AddPicture("graph/game/efe_chip_break_02.png",
               ShardSheet(16, 14, GlassBurst(frost, frost_l, 9), false), 16, 16);
    struct Blasted {
        int kind;
        Rgba a, b;
    };
    const Blasted kBlasted[9] = {{5, pal::kIce, pal::kSilver},
                                 {6, ruby, ruby_l},
                                 {7, ruby, ruby_l},
                                 {8, ruby, ruby_l},
                                 {9, ruby, ruby_l},
                                 {10, jelly, jelly_l},
                                 {11, jelly, jelly_l},
                                 {12, jelly, jelly_l},
                                 {13, jelly, jelly_l}};
    // Entry i becomes picture i + 3, so the nine rows fill numbers 03 to 11 and their order
    // matters. The seed 20 + i makes rows with equal colours break differently.
    for (int i = 0; i < 9; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "graph/game/efe_chip_break_%02d.png", i + 3);
        Burst b = GlassBurst(kBlasted[i].a, kBlasted[i].b, 20 + i, 8);
        b.gravity = 0.45f;
        AddPicture(path, ShardSheet(16, 14, b, false), 16, 16);
    }
    AddPicture("graph/game/efe_toge.png", SpikesHit(), 16, 16);
    AddPicture("graph/game/efe_jiki_break.png",
               BlastEffect(64, 9, RGB(200, 220, 255), RGB(80, 110, 230), 3), 64, 64);
    AddPicture("graph/game/efe_chip_out.png", SweepEffect(), 32, 32);
    AddPicture("graph/game/efe_jiki_inout.png", WarpEffect(), 32, 32);
    AddPicture("graph/game/efe_undo_01.png", UndoEffect(false, false), 16, 16);
    AddPicture("graph/game/efe_undo_02.png", UndoEffect(false, true), 16, 16);
    AddPicture("graph/game/efe_undo_03.png", UndoEffect(true, false), 16, 16);
    AddPicture("graph/game/efe_undo_04.png", UndoEffect(true, true), 16, 16);
}

// The character: a small hooded glass-wright in a moon-white hood and a rose cloak, with a
// crescent on the hood: light colours, so it stands out on every dark background. Every picture
// faces left; the game mirrors it to face right.
#include "pictures.h"
#include "style.h"

#include <cmath>

namespace {

constexpr Rgba kCloak = RGB(212, 70, 138);
constexpr Rgba kCloakLight = RGB(250, 130, 180);
constexpr Rgba kHood = RGB(150, 128, 220);
constexpr Rgba kFace = RGB(255, 226, 204);
constexpr Rgba kEye = RGB(28, 18, 60);
constexpr Rgba kBoot = RGB(46, 32, 70);
constexpr Rgba kTrim = RGB(236, 190, 80);

enum Arms { ARMS_DOWN, ARMS_FORWARD, ARMS_UP, ARMS_REACH, ARMS_WIDE, ARMS_BACK };

struct Pose {
    int view = 0; // 0 side (left), 1 three-quarter, 2 front
    int bob = 0;  // body and head shift down (crouch) or up (negative)
    int step = 0; // -1, 0, +1: which leg is forward
    Arms arms = ARMS_DOWN;
    int reach = 0; // extra pixels of a punch
    bool blink = false;
    bool look_up = false;
    int spark = 0; // 0 none, 1 small, 2 big: the light of chip making
    bool airborne = false;
};

void Hand(const View& f, int x, int y) {
    f.set(x, y, kFace);
    f.set(x + 1, y, Shade(kFace, 0.85f));
}

void DrawHero(const View& f, const Pose& p) {
    int b = p.bob;
    // Legs.
    int front = 6 - (p.view == 2 ? 1 : 0), back = 9;
    int fy = 13 + (p.step > 0 ? 0 : 0), by = 13;
    int fx = front - (p.step > 0 ? 1 : 0) + (p.step < 0 ? 1 : 0);
    int bx = back + (p.step > 0 ? 1 : 0) - (p.step < 0 ? 1 : 0);
    if (p.airborne) fy = 12, by = 13, fx -= 1, bx += 1;
    FillRect(f, fx, fy, 2, 16 - fy, kBoot);
    FillRect(f, bx, by, 2, 16 - by, Shade(kBoot, 0.8f));
    // Cloak.
    static constexpr int kRows[6][2] = {{5, 10}, {5, 11}, {4, 11}, {4, 11}, {4, 12}, {4, 12}};
    for (int r = 0; r < 6; ++r) {
        int y = 8 + r + b;
        if (y > 13) continue;
        for (int x = kRows[r][0]; x <= kRows[r][1]; ++x) {
            Rgba c = x <= kRows[r][0] + 1 ? kCloakLight : kCloak;
            if (y == 13 || r == 5) c = kTrim;
            f.set(x, y, c);
        }
    }
    // Head: hood and face.
    float hx = 8, hy = 5 + b;
    FillEllipse(f, hx, hy, 4.2f, 4.0f, kHood);
    FillEllipse(f, hx + 1.2f, hy + 1.0f, 3.0f, 2.8f, Shade(kHood, 0.85f));
    float face_x = p.view == 0 ? 6.3f : p.view == 1 ? 7.0f : 8.0f;
    float face_y = hy + 0.6f + (p.look_up ? -0.8f : 0);
    FillEllipse(f, face_x, face_y, 2.6f, 2.4f, kFace);
    int ey = int(face_y) - (p.look_up ? 1 : 0);
    Rgba eye = p.blink ? Shade(kFace, 0.7f) : kEye;
    if (p.view == 0) f.set(int(face_x) - 1, ey, eye);
    if (p.view == 1) f.set(6, ey, eye), f.set(8, ey, eye);
    if (p.view == 2) f.set(7, ey, eye), f.set(9, ey, eye);
    // The crescent on the hood, towards the back of the head.
    int mx = p.view == 2 ? 8 : 10;
    f.set(mx, 1 + b, kTrim), f.set(mx + 1, 2 + b, kTrim), f.set(mx, 2 + b, Shade(kTrim, 1.3f));
    // Arms.
    switch (p.arms) {
    case ARMS_DOWN: Hand(f, 4, 11 + b); break;
    case ARMS_FORWARD:
        for (int x = 2 - p.reach; x <= 4; ++x) f.set(x, 10 + b, kCloakLight);
        Hand(f, 1 - p.reach, 10 + b);
        break;
    case ARMS_UP:
        // Holding what lies on top: both hands over the hood.
        VLine(f, 4, 2 + b, 8 + b, kCloakLight);
        VLine(f, 11, 2 + b, 8 + b, kCloak);
        Hand(f, 3, 0 + b), Hand(f, 11, 0 + b);
        break;
    case ARMS_REACH:
        Line(f, 4, 9 + b, 2, 6 + b, kCloakLight);
        Hand(f, 1, 5 + b);
        break;
    case ARMS_WIDE:
        Line(f, 4, 9 + b, 1, 7 + b, kCloakLight);
        Line(f, 11, 9 + b, 14, 7 + b, kCloak);
        Hand(f, 0, 6 + b), Hand(f, 14, 6 + b);
        break;
    case ARMS_BACK:
        for (int x = 11; x <= 13; ++x) f.set(x, 10 + b, kCloak);
        Hand(f, 13, 9 + b);
        break;
    }
    Outline(f, pal::kLead);
    if (p.spark) {
        int sx = p.arms == ARMS_FORWARD ? 0 : 1, sy = p.arms == ARMS_FORWARD ? 9 + b : 4 + b;
        Twinkle(f, sx, sy, p.spark, RGB(255, 244, 170));
    }
}

void Mirror(const View& f) {
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w / 2; ++x) {
            Rgba a = f.get(x, y), c = f.get(f.w - 1 - x, y);
            f.set(x, y, c), f.set(f.w - 1 - x, y, a);
        }
}

// A carrying pose keeps the arms over the head, whatever the plain pose does with them.
Pose Carrying(Pose p) {
    p.arms = ARMS_UP;
    return p;
}

void Put(Image& img, int row, int col, const Pose& p, bool mirror = false) {
    View f = Frame(img, 16, 16, row * 12 + col);
    DrawHero(f, p);
    if (mirror) Mirror(f);
}

void Warp(Image& img, int row, int col) {
    View f = Frame(img, 16, 16, row * 12 + col);
    // Up and away as a ball of moonlight, alternate rows in a different tint.
    Rgba glow = row == 10 ? RGB(200, 220, 255) : RGB(255, 230, 200);
    if (col <= 1) {
        Pose p;
        p.bob = col == 0 ? 2 : -1;
        p.arms = col == 0 ? ARMS_DOWN : ARMS_WIDE;
        p.airborne = col == 1;
        DrawHero(f, p);
        if (col == 1) Twinkle(f, 8, 2, 1, glow);
        return;
    }
    float r = col <= 4 ? 5.5f - (col - 2) * 0.8f : 3.5f - (col - 4) * 1.1f;
    for (int k = 3; k >= 0; --k)
        FillEllipse(f, 8, 8, r + k, r + k, WithAlpha(glow, 40 + 30 * (3 - k)));
    FillEllipse(f, 8, 8, r * 0.6f, r * 0.6f, RGB(255, 255, 255));
    if (col <= 3) {
        // The cloak's colour still shows in the light.
        FillEllipse(f, 8, 9, r * 0.5f, r * 0.35f, WithAlpha(kCloak, 160));
    }
    int s = col + (row == 11 ? 3 : 0);
    Twinkle(f, 8 + int(5 * std::cos(s * 1.3f)), 8 + int(5 * std::sin(s * 1.3f)), 1, glow);
}

Image HeroSheet() {
    Image img(192, 192);
    // Row 0, column 0 stays empty: before the warp-in and after the warp-out.
    for (int carry = 0; carry < 2; ++carry) {
        int o = carry * 6;
        auto C = [&](Pose p) { return carry ? Carrying(p) : p; };
        // Row 1: standing and walking.
        Pose stand;
        Put(img, 1, o + 0, C(stand));
        Pose w1;
        w1.step = 1, w1.bob = 0;
        Pose w2;
        w2.bob = -1 + 1; // passing: no step
        w2.bob = 1;
        Pose w3;
        w3.step = -1;
        Put(img, 1, o + 1, C(w1));
        Put(img, 1, o + 2, C(w2));
        Put(img, 1, o + 3, C(w3));
        // Row 2: turning from facing left to facing right.
        for (int c = 0; c < 5; ++c) {
            Pose t;
            t.view = c <= 2 ? c : 4 - c;
            Put(img, 2, o + c, C(t), c >= 3);
        }
        // Row 4: falling.
        Pose fall;
        fall.arms = ARMS_WIDE, fall.airborne = true, fall.bob = -1;
        Put(img, 4, o, C(fall));
        // Row 5: idle, looking up at the moon and blinking.
        for (int c = 0; c < 6; ++c) {
            Pose i;
            i.blink = c == 2;
            i.look_up = c == 4 || c == 5;
            i.bob = c == 1 ? 1 : 0;
            i.view = c == 3 ? 1 : 0;
            Put(img, 5, o + c, C(i));
        }
        // Row 6: aiming, then making chips.
        for (int c = 0; c < 3; ++c) {
            Pose a;
            a.arms = ARMS_REACH;
            a.spark = c;
            Put(img, 6, o + c, C(a));
        }
        // Row 7: punching.
        for (int c = 0; c < 3; ++c) {
            Pose pu;
            pu.arms = c == 0 ? ARMS_BACK : ARMS_FORWARD;
            pu.reach = c == 1 ? 1 : 0;
            pu.step = c == 1 ? 1 : 0;
            Put(img, 7, o + c, C(pu));
        }
    }
    // Row 3: climbing (no carrying version).
    for (int c = 0; c < 5; ++c) {
        Pose cl;
        cl.arms = c < 3 ? ARMS_REACH : ARMS_DOWN;
        cl.bob = c == 1 ? 1 : c == 2 ? -1 : 0;
        cl.step = c == 2 || c == 3 ? 1 : 0;
        cl.airborne = c == 2;
        Put(img, 3, c, cl);
    }
    // Row 8: the big punch: wind up, spin, strike with light.
    for (int c = 0; c < 6; ++c) {
        Pose bp;
        bp.arms = c < 2 ? ARMS_BACK : ARMS_FORWARD;
        bp.bob = c < 2 ? 1 : 0;
        bp.reach = c >= 2 && c <= 4 ? 1 : 0;
        bp.step = c >= 2 ? 1 : 0;
        bp.view = c == 1 ? 2 : 0;
        bp.spark = c == 3 ? 2 : c == 2 || c == 4 ? 1 : 0;
        Put(img, 8, c, bp);
    }
    // Row 9: the odd frame of the dying blink: the figure as cracked, white-hot glass.
    {
        View f = Frame(img, 16, 16, 9 * 12);
        Pose d;
        DrawHero(f, d);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                Rgba p = f.get(x, y);
                if (p.a) f.set(x, y, Mix(p, RGB(255, 255, 255), 0.7f));
            }
        Line(f, 6, 3, 9, 8, RGB(120, 120, 170));
        Line(f, 9, 8, 7, 12, RGB(120, 120, 170));
    }
    // Rows 10 and 11: the warp jumps.
    for (int row = 10; row <= 11; ++row)
        for (int c = 0; c < 7; ++c) Warp(img, row, c);
    return img;
}

} // namespace

void MakeHeroPictures() {
    AddPicture("graph/game/char_001.png", HeroSheet(), 16, 16);
}

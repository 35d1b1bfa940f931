// Loading and error messages, the frame overlay, the title, the level select, the
// configuration menu and the ending.
#include "pictures.h"
#include "style.h"

#include <cmath>
#include <string>

namespace {

// Composes the menu and ending screens from gradients, jewel colours and the shared text
// functions, and registers each one under its picture name. Large screens are built back to front,
// sky first and letters or figures last, because much of the drawing simply overwrites what is
// there. Choices, volume levels and shining texts are stacks of equal frames instead, registered
// together with their frame size. The ending also copies a figure out of the hero sheet, so that
// sheet has to be registered before MakeMenuPictures runs.
constexpr float kTau = 6.2831853f;
// The palette shared by letters, panes, windows and world names. Users wrap their index with % 6
// or keep it between 0 and 5.
constexpr Rgba kJewels[6] = {pal::kRuby,     pal::kAmber,    pal::kEmerald,
                             pal::kSapphire, pal::kAmethyst, pal::kTopaz};

// Letters of the font cut from jewel glass, scale pixels to a font pixel, held in lead came.
void GlassLetters(const View& v, int x, int y, const std::string& text, int scale, int seed) {
    // As large as v, so x and y mean the same on both and the final copy goes to 0, 0.
    Image tmp(v.w, v.h);
    View t(tmp);
    const int h = 7 * scale;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* const* rows = GlyphRows(GlyphForChar(text[i]));
        // A character with no glyph draws nothing but still takes up its place, since positions
        // come from i.
        if (!rows) continue;
        Rgba c = kJewels[(i + seed) % 6];
        for (int r = 0; r < 7; ++r)
            for (int col = 0; col < 5; ++col) {
                if (rows[r][col] != '#') continue;
                // A letter is five font pixels wide plus one of gap. At scale 4 that is 24 pixels
                // a letter, so the ninth one of a text at x = 22 starts at 214.
                int bx = x + int(i) * 6 * scale + col * scale, by = y + r * scale;
                for (int j = 0; j < scale; ++j)
                    for (int k = 0; k < scale; ++k) {
                        // Darkens smoothly over the full height, from 1.3 at the top to about 0.77
                        // in the last row at scale 4.
                        float g = 1.3f - 0.55f * (r * scale + j) / float(h);
                        t.set(bx + k, by + j, Shade(c, g));
                    }
            }
    }
    // Came across the glass, a bright edge where the moonlight falls on top, then the lead.
    for (int py = 0; py < t.h; ++py)
        for (int px = 0; px < t.w; ++px) {
            Rgba p = t.get(px, py);
            if (!p.a) continue;
            // The upper edge wins over the left one, so a corner gets the stronger light. In row 0
            // this asks for row -1, so get has to accept places just outside the picture.
            if (!t.get(px, py - 1).a)
                t.set(px, py, Shade(p, 1.6f));
            else if (!t.get(px - 1, py).a)
                t.set(px, py, Shade(p, 1.25f));
        }
    // Must follow the edge pass: once lead surrounds the glass, no letter pixel has a transparent
    // neighbour there to be recognised by. The second call works on the widened shape and adds a
    // softer rim.
    Outline(t, pal::kLead);
    Outline(t, WithAlpha(pal::kLead, 160));
    Blit(v, t, 0, 0);
}

// Fills the whole view, so it has to be the first layer. The height must be above 1, because the
// blend divides by v.h - 1 to reach the bottom colour exactly in the last row.
void NightSky(const View& v, Rgba top, Rgba bottom, int seed, int stars) {
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            Rgba c = Mix(top, bottom, y / float(v.h - 1));
            // Dividing by 3 gives each block of 3 by 3 pixels one noise value, a coarse grain that
            // breaks up the bands of the gradient.
            float n = Noise(x / 3, y / 3, seed) * 0.04f;
            v.set(x, y, Shade(c, 0.98f + n));
        }
    Stars(v, stars, seed);
}

// One line of text on an otherwise empty picture; x and y leave room before it, such as one
// glyph's width at x = 8.
Image TextPicture(int w, int h, int x, int y, const std::string& text, const TextStyle& s) {
    Image img(w, h);
    DrawText(View(img), x, y, text, s);
    return img;
}

// Paints only two strips of 24 pixels, at x = 0 and x = 296. The 272 columns between them are left
// untouched.
Image FrameOverlay() {
    Image img(320, 240);
    View v(img);
    for (int side = 0; side < 2; ++side) {
        // A view of one strip, so both sides share the same local coordinates and only the edges
        // need to know which side it is.
        View s(img, side ? 296 : 0, 0, 24, 240);
        // Tall leaded panes, a jewel every so often, lit from the moon.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 24; ++x) {
                // Adding side swaps the two tints, so panes facing each other differ.
                int pane = (y / 30) + side;
                Rgba c = Mix(RGB(26, 30, 76), RGB(40, 36, 92), (pane % 2) * 0.6f);
                c = Shade(c, 1.0f + 0.25f * std::sin(y * 0.05f + side));
                s.set(x, y, c);
            }
        for (int y = 0; y < 240; y += 30) {
            HLine(s, 0, 23, y, pal::kLead);
            // Two diamonds around the same centre, 12 and y + 15. The inner one is two pixels
            // smaller each way, and what remains of the outer one is the lead around the jewel.
            std::vector<float> d = {12, float(y + 7),  19, float(y + 15),
                                    12, float(y + 23), 5,  float(y + 15)};
            FillPolygon(s, d, pal::kLead);
            std::vector<float> d2 = {12, float(y + 9),  17, float(y + 15),
                                     12, float(y + 21), 7,  float(y + 15)};
            // Side shifts the order by three, so the left strip starts with the first jewel and
            // the right one with the fourth.
            FillPolygon(s, d2, Shade(kJewels[(y / 30 + side * 3) % 6], 0.9f));
            s.set(11, y + 12, Shade(kJewels[(y / 30 + side * 3) % 6], 1.6f));
        }
        // The edge towards the playfield is column 23 on the left and 0 on the right, with a
        // bright line just inside it. Drawn last, so the bars between the panes do not cross it.
        VLine(s, side ? 0 : 23, 0, 239, pal::kLead);
        VLine(s, side ? 1 : 22, 0, 239, RGB(110, 120, 190));
        VLine(s, side ? 23 : 0, 0, 239, pal::kLead);
    }
    return img;
}

Image TitleBackground() {
    Image img(320, 240);
    View v(img);
    NightSky(v, RGB(6, 8, 26), RGB(28, 30, 84), 3, 140);
    Moon(v, 274, 32, 15);
    // A row of chapel roofs with lit windows along the bottom.
    for (int x = 0; x < 320; ++x) {
        // h is the row where the roof starts, so a smaller value is a higher roof. At x = 40 the
        // wave gives 207, the raised block takes off 10 and the gable's peak another 18, which
        // makes 179.
        int h = 200 + int(8 * std::sin(x * 0.05f)) - ((x / 40) % 2 ? 10 : 0);
        if ((x % 80) > 30 && (x % 80) < 50) h -= 18 - std::abs((x % 80) - 40);
        VLine(v, x, h, 239, RGB(8, 8, 22));
    }
    for (int k = 0; k < 8; ++k) {
        // Roofs start at row 208 or higher, so windows from row 214 down always lie within the
        // dark walls.
        int wx = 36 + k * 34, wy = 214 + (k % 2) * 4;
        FillRect(v, wx, wy, 4, 6, Shade(kJewels[k % 6], 0.9f));
        v.set(wx + 1, wy + 1, Shade(kJewels[k % 6], 1.5f));
    }
    return img;
}

Image TitleLogo() {
    Image img(256, 128);
    View v(img);
    // A rose window arc behind the name.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            float dx = x + 0.5f - 128, dy = y + 0.5f - 70;
            // Stretching dy by 1.6 turns the ring into a flat oval. Its top lies 60 rows above the
            // centre, at about row 10, and the cut after row 26 leaves room for the name that
            // starts at 34.
            float d = std::hypot(dx, dy * 1.6f);
            if (d > 96 || d < 86 || y > 26) continue;
            int seg = int((std::atan2(dy, dx) + 3.14159f) / (3.14159f / 12));
            Rgba c = Shade(kJewels[seg % 6], 0.75f);
            // Lead lines the inner and outer rim and fills the first eighth of each 15 degree
            // segment: the angle is counted in eighths of a segment, and each eighth one is lead.
            bool lead = d < 87 || d > 95 ||
                        int((std::atan2(dy, dx) + 3.14159f) * 12 / 3.14159f * 8) % 8 == 0;
            v.set(x, y, lead ? pal::kLead : WithAlpha(c, 230));
        }
    GlassLetters(v, 22, 34, "VITRALUNE", 4, 0);
    DrawTextCentered(v, 128, 78, "STAINED GLASS", TextNormal());
    DrawTextCentered(v, 128, 90, "UNDER THE MOON", TextNormal());
    for (int k = 0; k < 3; ++k) Gem(v, 100 + k * 28, 112, 4.5f, kJewels[k * 2], -1);
    return img;
}

Image TitleItems(bool maps_open) {
    Image img(120, 56);
    View v(img);
    static const char* kItems[4] = {"LEVEL SELECT", "USER MAPS", "SETTINGS", "QUIT"};
    for (int i = 0; i < 4; ++i)
        DrawText(v, 0, i * 16, kItems[i], (i == 1 && !maps_open) ? TextDim() : TextBright());
    if (!maps_open) DrawText(v, 80, 16, "", TextDim());
    return img;
}

Image SubmenuBackground() {
    Image img(320, 240);
    View v(img);
    NightSky(v, RGB(6, 8, 24), RGB(18, 20, 56), 9, 70);
    // A faint quarry lattice, like a window seen from inside.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if ((x + y) % 24 == 0 || (x - y + 480) % 24 == 0) v.blend(x, y, RGB(80, 90, 170, 26));
    return img;
}

Image LevelPanel() {
    Image img(256, 176);
    View v(img);
    // A dark pane behind the stones, their numbers and the back row (down to local y 175):
    // its frame must stay clear of the last row's numbers.
    GlassWindow(v, 66, 2, 170, 174, pal::kSapphire);
    for (int w = 0; w < 10; ++w) {
        std::string s = "WORLD " + std::to_string(w + 1);
        TextStyle st = TextNormal();
        st.top = Mix(RGB(255, 255, 255), kJewels[w % 6], 0.35f);
        // Ten names at a step of 16 end at row 152, clear of the last line at 168. The longest,
        // WORLD 10, takes 64 pixels in 8 pixel glyphs and just fits before the window at 66.
        DrawText(v, 0, 8 + 16 * w, s, st);
    }
    DrawText(v, 72, 168, "BACK", TextBright());
    return img;
}

Image LevelHeading() {
    Image img(144, 16);
    View v(img);
    DrawText(v, 16, 4, "SELECT A STAGE", TextGold());
    Gem(v, 6, 8, 3.5f, pal::kRuby, -1);
    Gem(v, 137, 8, 3.5f, pal::kSapphire, -1);
    return img;
}

Image ConfigPanel() {
    Image img(280, 240);
    View v(img);
    // Local x = canvas x - 16. The values are drawn over it: keep their places free.
    DrawTextCentered(v, 144, 8, "SETTINGS", TextGold());
    DrawText(v, 184, 20, "PAD", TextNormal());
    DrawText(v, 248, 20, "KEY", TextNormal());
    static const char* kButtons[6] = {"DECIDE", "PUNCH", "PAUSE", "EDIT MENU", "UNDO", "REDO"};
    // Six lines from 32 at a step of 14 end at 102, so the next heading at 116 continues the same
    // rhythm. Another button would land on it.
    for (int i = 0; i < 6; ++i) DrawText(v, 32, 32 + 14 * i, kButtons[i], TextBright());
    DrawText(v, 16, 116, "SOUND", TextGold());
    DrawText(v, 32, 130, "MUSIC", TextBright());
    DrawText(v, 32, 144, "EFFECTS", TextBright());
    DrawText(v, 16, 158, "DISPLAY", TextGold());
    DrawText(v, 32, 172, "SCREEN", TextBright());
    DrawText(v, 32, 186, "FPS", TextBright());
    DrawText(v, 32, 200, "DEFAULTS", TextBright());
    DrawText(v, 32, 228, "SAVE AND CLOSE", TextBright());
    for (int x = 16; x < 264; x += 2) v.set(x, 216, RGB(90, 100, 170, 160));
    return img;
}

// Frame s shows s lit bars out of 16, hence 17 frames: 0 is all dark and 16 all lit.
Image VolumeBars() {
    Image img(96, 136);
    for (int s = 0; s < 17; ++s) {
        View f = Frame(img, 96, 8, s);
        for (int k = 0; k < 16; ++k) {
            bool on = k < s;
            Rgba c = on ? Mix(pal::kSapphire, pal::kTopaz, k / 15.0f) : RGB(36, 40, 80);
            // Bars grow by a pixel every three steps, from 2 to 7. The lead box ends at row 6, so
            // row 7 stays free and stacked frames do not touch.
            int h = 2 + k / 3;
            FillRect(f, k * 6, 7 - h, 5, h, pal::kLead);
            // One pixel in from the sides and the top but level at the bottom, so the lead frames
            // the bar on three sides. The lowest bar keeps a single row of colour.
            FillRect(f, k * 6 + 1, 8 - h, 3, h - 1, c);
            if (on) f.set(k * 6 + 1, 8 - h, Shade(c, 1.5f));
        }
    }
    return img;
}

// One choice for each frame, from top to bottom, so the order of the items is the frame number.
// Each text must fit into w: 12 letters of 8 pixels need 96.
Image ChoiceFrames(int w, const std::vector<std::string>& items) {
    Image img(w, 8 * int(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        DrawText(Frame(img, w, 8, int(i)), 0, 0, items[i], TextBright());
    return img;
}

Image EndingPicture() {
    Image img(320, 240);
    View v(img);
    NightSky(v, RGB(8, 8, 30), RGB(30, 26, 80), 13, 120);
    // A great round window with the moon at its heart, every world's colour in its ring.
    const float cx = 160, cy = 112;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::hypot(dx, dy);
            if (d > 96) continue;
            float a = std::atan2(dy, dx) + 3.14159f;
            // The circle is cut into 20 wedges. The whole part of the division picks the wedge and
            // its colour, the rest, segf, tells how far across the wedge the pixel lies.
            int seg = int(a / (kTau / 20));
            float segf = a / (kTau / 20) - seg;
            int ring = d < 40 ? 0 : d < 70 ? 1 : 2;
            // Each ring moves two colours on, so neighbours along a wedge differ, and grows
            // brighter outwards: 0.55, 0.75, 0.95.
            Rgba c = Shade(kJewels[(seg + ring * 2) % 6], 0.55f + 0.2f * ring);
            // Rims are lead at 40, 70 and the outside. Spokes take 6 percent at either side of a
            // wedge, about 2 pixels in all at distance 50, and are left out of the inner ring,
            // where they would crowd together.
            bool lead = std::abs(d - 40) < 1.2f || std::abs(d - 70) < 1.2f || d > 94 ||
                        (ring > 0 && (segf < 0.06f || segf > 0.94f));
            v.set(x, y, lead ? pal::kLead : c);
        }
    Moon(v, cx, cy, 30, false);
    // The hero, at twice its size, under the window.
    View hero(FindPicture("graph/game/char_001.png"), 5 * 16 + 64, 16 * 5 + 0, 16, 16);
    (void)hero;
    // With 16 pixel frames, x = 64 is column 4, one of the two idle frames drawn with the look_up
    // pose. Moving frames in the hero sheet means changing this place too.
    View stand(FindPicture("graph/game/char_001.png"), 64, 80, 16, 16); // row 5: idle, looking up
    FillRect(v, 24, 212, 272, 28, RGB(10, 10, 26));
    HLine(v, 24, 295, 212, RGB(60, 70, 140));
    // At double size the figure covers rows 180 to 211, so its feet stand right on the floor line
    // at 212, and columns 144 to 175 centre it at 160.
    BlitScaled(v, stand, 144, 180, 2);
    return img;
}

// Six frames of the same centred text, where only the top colour of the letters changes.
Image EndingStrip(int w, const std::string& text) {
    Image img(w, 48);
    for (int fr = 0; fr < 6; ++fr) {
        View f = Frame(img, w, 8, fr);
        int x0 = (w - TextWidth(text)) / 2;
        for (size_t i = 0; i < text.size(); ++i) {
            // A shine that travels along the words, one step a frame.
            float k = 0.5f + 0.5f * std::cos(kTau * (float(i) / 6.0f - fr / 6.0f));
            TextStyle s = TextGold();
            s.top = Mix(RGB(255, 236, 150), RGB(255, 255, 255), k);
            DrawGlyph(f, x0 + int(i) * 8, 0, GlyphForChar(text[i]), s);
        }
    }
    return img;
}

} // namespace

// Pictures with several frames pass their frame size, which must match the size used while
// drawing; the single ones leave it out.
void MakeMenuPictures() {
    AddPicture("graph/menu/mes_load_001.png",
               TextPicture(112, 8, 0, 0, "NOW LOADING...", TextNormal()));
    AddPicture("graph/menu/mes_load_002.png", TextPicture(96, 8, 0, 0, "LOAD ERROR", TextGold()));
    {
        Image img(304, 40);
        View v(img);
        DrawText(v, 0, 0, "SOME FILES OF THE GAME COULD NOT", TextNormal());
        DrawText(v, 0, 10, "BE LOADED. PLEASE CHECK THE", TextNormal());
        DrawText(v, 0, 20, "GAME_FILES FOLDER AND START", TextNormal());
        DrawText(v, 0, 30, "THE GAME AGAIN.", TextNormal());
        AddPicture("graph/menu/mes_load_003.png", std::move(img));
    }
    AddPicture("graph/menu/mes_fps.png", TextPicture(32, 8, 8, 0, "FPS", TextNormal()));
    AddPicture("graph/menu/bg_waku.png", FrameOverlay());
    AddPicture("graph/menu/bg_title_002.png", TitleBackground());
    AddPicture("graph/menu/bg_title_001.png", TitleLogo());
    AddPicture("graph/menu/mes_title_001.png", TitleItems(false));
    AddPicture("graph/menu/mes_title_002.png", TitleItems(true));
    // The version is read "VER" + glyph 56 + "02", drawn right after this label.
    AddPicture("graph/menu/mes_title_003.png", TextPicture(32, 8, 8, 0, "VER", TextNormal()));
    AddPicture("graph/menu/mes_title_004.png",
               TextPicture(120, 8, 8, 0, "MOONLIT PUZZLE", TextNormal()));
    AddPicture("graph/menu/bg_title_003.png", SubmenuBackground());
    AddPicture("graph/menu/mes_level_01.png", LevelPanel());
    AddPicture("graph/menu/mes_level_003.png", TextPicture(40, 8, 0, 0, "CLEAR", TextNormal()));
    AddPicture("graph/menu/mes_level_004.png", TextPicture(32, 8, 0, 0, "100*", TextGold()));
    AddPicture("graph/menu/mes_level_005.png", LevelHeading());
    AddPicture("graph/menu/mes_level_002.png", TextPicture(64, 8, 0, 0, "BACK", TextBright()));
    AddPicture("graph/menu/mes_config_001.png", ConfigPanel());
    AddPicture("graph/menu/mes_config_002.png", VolumeBars(), 96, 8);
    AddPicture("graph/menu/mes_config_003.png",
               ChoiceFrames(108, {"ASK AT START", "WINDOW X1", "WINDOW X2", "WINDOW X3",
                                  "WINDOW X4", "FULL SCREEN"}),
               108, 8);
    AddPicture("graph/menu/mes_config_004.png", ChoiceFrames(108, {"SHOW", "HIDE"}), 108, 8);
    AddPicture("graph/menu/bg_end_001.png", EndingPicture());
    AddPicture("graph/menu/bg_end_002.png", EndingStrip(120, "CONGRATULATIONS"), 120, 8);
    AddPicture("graph/menu/bg_end_003.png", EndingStrip(184, "THANK YOU FOR PLAYING"), 184, 8);
}

// The glyph and digit sheets: the same 8x8 font as every text on the pictures.
#include "pictures.h"
#include "style.h"

namespace {

Image GlyphSheet(bool second_set) {
    Image img(128, 32);
    for (int g = 0; g < 64; ++g) {
        View cell = Frame(img, 8, 8, g);
        TextStyle s = second_set ? TextDim() : TextBright();
        if (!second_set && (g == GLYPH_CURSOR_INDEX || g >= 58)) s = TextGold();
        DrawGlyph(cell, 0, 0, g, s);
    }
    return img;
}

Image DigitSheet(bool alt) {
    Image img(88, 8);
    for (int d = 0; d < 10; ++d)
        DrawGlyph(Frame(img, 8, 8, d), 0, 0, 26 + d, alt ? TextDim() : TextBright());
    // Frame 10 stays empty: a leading place with no digit.
    return img;
}

// Pad button numbers, and the key pictures of the three keys that have no letter.
Image PadNumberSheet() {
    Image img(256, 8);
    for (int n = 0; n < 16; ++n) {
        View f = Frame(img, 16, 8, n);
        if (n == 0) {
            DrawText(f, 0, 0, "--", TextDim());
        } else if (n <= 12) {
            std::string s = std::to_string(n);
            DrawText(f, 16 - TextWidth(s), 0, s, TextNormal());
        } else {
            static const char* kNames[3] = {"SFT", "CTL", "TAB"};
            FillRect(f, 1, 0, 14, 8, RGB(40, 44, 86));
            FrameRect(f, 0, 0, 16, 8, pal::kLeadLight);
            HLine(f, 1, 14, 0, RGB(120, 130, 190));
            DrawSmallText(f, 2, 2, kNames[n - 13], pal::kText);
        }
    }
    return img;
}

// Place numbers under the level-select stones; the second row is the chosen stage's.
Image StageNumberSheet() {
    Image img(80, 12);
    for (int i = 0; i < 20; ++i) {
        View f = Frame(img, 8, 6, i);
        std::string s = std::to_string(i % 10 + 1);
        Rgba c = i < 10 ? RGB(150, 160, 210) : pal::kTopaz;
        DrawSmallText(f, (8 - SmallTextWidth(s)) / 2 - (s.size() > 1 ? 0 : 0), 0, s, c,
                      RGB(10, 10, 30, 220));
    }
    return img;
}

void LevelStone(const View& f, int row, int blink) {
    // row 0 open, 1 cleared, 2 locked; blink 0 plain, 1..3 the chosen stage's pulse.
    static constexpr float kPulse[4] = {1.0f, 1.3f, 1.55f, 1.3f};
    float p = kPulse[blink];
    if (row == 2) {
        FillRect(f, 1, 1, 6, 6, pal::kLead);
        FillRect(f, 2, 2, 4, 4, Shade(RGB(64, 64, 88), p));
        f.set(3, 3, Shade(RGB(100, 100, 130), p));
        return;
    }
    Rgba c = row == 1 ? pal::kTopaz : RGB(120, 200, 255);
    if (row == 0) {
        // An open stage: a hollow gem, waiting for its stone.
        Gem(f, 4, 4, 3.6f, Shade(RGB(70, 110, 170), p), -1);
        FillRect(f, 3, 3, 2, 2, Shade(RGB(24, 30, 70), p));
    } else {
        Gem(f, 4, 4, 3.6f, Shade(c, p * 0.9f), -1);
    }
    if (blink == 2) f.blend(2, 2, RGB(255, 255, 255));
}

Image LevelStoneSheet() {
    Image img(32, 24);
    for (int i = 0; i < 12; ++i) LevelStone(Frame(img, 8, 8, i), i / 4, i % 4);
    return img;
}

Image ClearMarkSheet() {
    Image img(24, 8);
    Gem(Frame(img, 8, 8, 1), 4, 4, 3.6f, pal::kSilver, -1);
    Gem(Frame(img, 8, 8, 2), 4, 4, 3.6f, pal::kTopaz, -1);
    Frame(img, 8, 8, 2).set(3, 3, RGB(255, 255, 255));
    return img;
}

} // namespace

void MakeFontPictures() {
    AddPicture("graph/menu/font_num_001.png", DigitSheet(false), 8, 8);
    AddPicture("graph/menu/font_num_002.png", DigitSheet(true), 8, 8);
    AddPicture("graph/menu/font_abc_001.png", GlyphSheet(false), 8, 8);
    AddPicture("graph/menu/font_abc_002.png", GlyphSheet(true), 8, 8);
    AddPicture("graph/menu/font_abc_003.png", PadNumberSheet(), 16, 8);
    AddPicture("graph/menu/font_num_003.png", StageNumberSheet(), 8, 6);
    AddPicture("graph/menu/font_stone_001.png", LevelStoneSheet(), 8, 8);
    AddPicture("graph/menu/font_stone_002.png", ClearMarkSheet(), 8, 8);
}

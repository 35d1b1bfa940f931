// The stage editor and the name-entry dialog.
#include "pictures.h"
#include "style.h"

#include <cmath>

namespace {

// Darkens the ordinary wall to 60 percent by reading back its pixels, so the wall has to be drawn
// first. The lead rim and gold studs come last and keep their full colour.
void BorderWall(const View& f) {
    DrawCellKind(f, 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) f.set(x, y, Shade(f.get(x, y), 0.6f));
    FrameRect(f, 0, 0, 16, 16, pal::kLead);
    f.set(3, 3, pal::kGold), f.set(12, 3, pal::kGold), f.set(3, 12, pal::kGold),
        f.set(12, 12, pal::kGold);
}

// Frames 0 to 15 follow the cell kinds, with 0 left blank and 1 copied from the hero's sheet,
// which must have been added already or FindPicture aborts. Frames 16 to 24 are the background
// tiles, 25 to 30 stay blank and 31 is the border wall.
Image EditKinds() {
    Image img(256, 32);
    View hero(FindPicture("graph/game/char_001.png"), 0, 16, 16, 16); // row 1: standing
    Blit(Frame(img, 16, 16, 1), hero, 0, 0);
    for (int k = 2; k <= 15; ++k) DrawCellKind(Frame(img, 16, 16, k), k, 0);
    for (int t = 0; t < 9; ++t) DrawBackgroundTile(Frame(img, 16, 16, 16 + t), t);
    BorderWall(Frame(img, 16, 16, 31));
    return img;
}

Image MenuBar() {
    Image img(272, 16);
    static const char* kItems[5] = {"EDIT", "SAVE", "NAME", "MUSIC", "LEAVE"};
    for (int fr = 0; fr < 2; ++fr) {
        View f = Frame(img, 272, 8, fr);
        // The cursor mark stands at 48 x item; the stone count at 256..271.
        for (int i = 0; i < 5; ++i) DrawText(f, 48 * i + 8, 0, kItems[i], TextBright());
        // Both frames carry the same menu. The second adds this mark right behind SAVE: its text
        // starts at 56 and takes four letters of 8 pixels, so the mark lands at 88.
        if (fr == 1) DrawGlyph(f, 48 + 8 + 32, 0, 43, TextGold()); // unsaved changes
        Gem(f, 248, 4, 3.4f, RGB(130, 222, 255), -1);
    }
    return img;
}

Image EditCursor() {
    Image img(128, 16);
    for (int i = 0; i < 8; ++i) {
        View f = Frame(img, 16, 16, i);
        float k = 0.5f + 0.5f * std::cos(6.2831853f * i / 8);
        Rgba c = Mix(RGB(255, 200, 80), RGB(255, 255, 255), k);
        // Over the eight frames the inset runs 0, 0, 1, 1, 1, 1, 0, 0, so the last frame matches
        // the first and the loop closes smoothly.
        int in = i < 4 ? i / 2 : (7 - i) / 2; // the corners breathe in and out
        for (int d = 0; d < 4; ++d) {
            f.set(in + d, in, c), f.set(in, in + d, c);
            f.set(15 - in - d, in, c), f.set(15 - in, in + d, c);
            f.set(in + d, 15 - in, c), f.set(in, 15 - in - d, c);
            f.set(15 - in - d, 15 - in, c), f.set(15 - in, 15 - in - d, c);
        }
        // The outline goes round the corner marks on their inner side too, so the middle is
        // cleared after it and not before.
        Outline(f, WithAlpha(pal::kLead, 200));
        // Keep the cell's middle open: the paint cursor lies under it.
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x) f.set(x, y, Rgba{});
    }
    return img;
}

Image HelpLine() {
    // Drawn at (22, 231): key pictures at local 2, 50, 114, 170 (16 wide) and the music
    // digit at 264 are drawn over it.
    Image img(274, 8);
    View v(img);
    DrawText(v, 18, 0, "PUT", TextNormal());
    DrawText(v, 66, 0, "PICK", TextNormal());
    DrawText(v, 130, 0, "KIND", TextNormal());
    DrawText(v, 186, 0, "MENU", TextNormal());
    DrawText(v, 240, 0, "BGM", TextGold());
    return img;
}

Image Notice() {
    Image img(160, 56);
    View v(img);
    GlassWindow(v, 0, 0, 160, 56, pal::kRuby);
    DrawTextCentered(v, 80, 8, "CANNOT SAVE", TextGold());
    DrawTextCentered(v, 80, 22, "PLACE THE HERO", TextBright());
    DrawTextCentered(v, 80, 32, "AND A STONE", TextBright());
    DrawTextCentered(v, 80, 44, "OK", TextNormal());
    return img;
}

// Copies its cells from the sheet made by EditKinds, which must already be added under its path.
// Twelve cells make a row: the kinds fill the first two rows and the tiles the third.
Image Palette() {
    Image img(240, 64);
    View v(img);
    GlassWindow(v, 0, 0, 240, 64, pal::kAmethyst);
    DrawText(v, 2, 12, "KIND", TextNormal());
    DrawText(v, 2, 44, "TILE", TextNormal());
    Image& kinds = FindPicture("graph/edit/chip_edit_04.png");
    for (int c = 0; c < 36; ++c) {
        int x = 40 + 16 * (c % 12), y = 8 + 16 * (c / 12);
        View cell(img, x, y, 16, 16);
        // Cells 4 to 11 and 33 to 35 hold nothing to choose. They keep their dark box, so the grid
        // still looks complete.
        bool refused = (c >= 4 && c <= 11) || c >= 33;
        FillRect(cell, 0, 0, 16, 16, RGB(12, 12, 34));
        FrameRect(cell, 0, 0, 16, 16, RGB(36, 36, 70));
        if (refused) continue;
        // Maps a cell to its frame across the unused gap: cells 0 to 3 are frames 0 to 3, cell 12
        // is frame 4, cell 23 is frame 15, and cell 24 starts the tiles at frame 16.
        int frame = c < 4 ? c : c < 24 ? c - 8 : 16 + (c - 24);
        // Frame 0 of the sheet is blank, so copying it would show an empty box; the cross is drawn
        // here instead.
        if (c == 0) {
            // The empty kind: an eraser's cross.
            Line(cell, 4, 4, 11, 11, RGB(120, 120, 170));
            Line(cell, 11, 4, 4, 11, RGB(120, 120, 170));
            continue;
        }
        Blit(cell, Frame(kinds, 16, 16, frame), 0, 0);
    }
    return img;
}

// The two marks differ in form as well as colour: the first has a double frame, the second a
// single one with an extra line near the bottom.
Image PaletteMarks() {
    Image img(32, 16);
    View k = Frame(img, 16, 16, 0), t = Frame(img, 16, 16, 1);
    FrameRect(k, 0, 0, 16, 16, pal::kTopaz);
    FrameRect(k, 1, 1, 14, 14, WithAlpha(pal::kAmber, 160));
    FrameRect(t, 0, 0, 16, 16, RGB(140, 220, 255));
    HLine(t, 2, 13, 14, RGB(140, 220, 255));
    return img;
}

Image MusicWindow() {
    Image img(120, 32);
    View v(img);
    GlassWindow(v, 0, 0, 120, 32, pal::kEmerald);
    // The arrows and the digit are drawn at local x 44..75 of the line at y 12.
    DrawText(v, 4, 12, "MUSIC", TextGold());
    DrawGlyph(v, 92, 12, 63, TextGold());
    return img;
}

Image LeaveQuestion() {
    Image img(232, 60);
    View v(img);
    GlassWindow(v, 0, 0, 232, 60, pal::kAmber);
    DrawText(v, 8, 8, "LEAVE WITHOUT SAVING?", TextBright());
    DrawText(v, 184, 28, "STAY", TextNormal());
    DrawText(v, 184, 44, "LEAVE", TextNormal());
    return img;
}

Image NameDialog() {
    Image img(232, 76);
    View v(img);
    GlassWindow(v, 0, 0, 232, 76, pal::kSapphire);
    DrawText(v, 16, 14, "MAP NAME", TextGold());
    // The keys (16..215, 36..67) lie on a slightly lighter pane.
    BlendRect(v, 12, 34, 208, 36, RGB(60, 70, 140, 60));
    return img;
}

Image NameLength() {
    Image img(64, 72);
    // One frame for each length from 0 to 8, nine in all. Slots before the length are lit, and the
    // slot at the length is the cursor, white and two pixels high. A full name has no slot left,
    // so frame 8 shows no cursor.
    for (int len = 0; len <= 8; ++len) {
        View f = Frame(img, 64, 8, len);
        for (int i = 0; i < 8; ++i) {
            Rgba c = i < len ? pal::kTopaz : RGB(80, 90, 150);
            HLine(f, i * 8 + 1, i * 8 + 6, 6, c);
            if (i == len)
                HLine(f, i * 8 + 1, i * 8 + 6, 5, RGB(255, 255, 255)),
                    HLine(f, i * 8 + 1, i * 8 + 6, 6, RGB(255, 255, 255));
        }
    }
    return img;
}

Image Heading() {
    Image img(96, 16);
    View v(img);
    DrawText(v, 12, 4, "USER MAPS", TextGold());
    return img;
}

// Each frame has its side mark toward the other mode: on the right of PLAY and on the left of
// EDIT.
Image ModeFrames() {
    Image img(64, 16);
    View play = Frame(img, 64, 8, 0), edit = Frame(img, 64, 8, 1);
    DrawText(play, 0, 0, "PLAY", TextBright());
    DrawGlyph(play, 40, 0, 58, TextGold());
    DrawGlyph(edit, 0, 0, 59, TextGold());
    DrawText(edit, 16, 0, "EDIT", TextBright());
    return img;
}

Image SlotLabels() {
    Image img(72, 16);
    // The slot number is drawn at local 40..55.
    DrawText(Frame(img, 72, 8, 0), 0, 0, "MAP", TextBright());
    DrawText(Frame(img, 72, 8, 1), 0, 0, "MAP", TextDim());
    return img;
}

Image SlotStatus() {
    Image img(96, 32);
    // Frame 0 lies under the name: only a faint line below it. The clear mark is drawn at
    // local 72..79 on every frame.
    View valid = Frame(img, 96, 8, 0);
    // Every other pixel up to x 62, a dotted line on the bottom row, clear of the mark that starts
    // at 72.
    for (int x = 0; x < 64; x += 2) valid.set(x, 7, RGB(110, 120, 190, 140));
    DrawText(Frame(img, 96, 8, 1), 0, 0, "- NEW -", TextNormal());
    DrawText(Frame(img, 96, 8, 2), 0, 0, "EMPTY", TextDim());
    DrawText(Frame(img, 96, 8, 3), 0, 0, "BROKEN", TextDim());
    return img;
}

} // namespace

// The order matters in one place: chip_edit_04.png has to be added before Palette runs, because
// Palette looks it up. EditKinds in turn needs the hero's sheet, so the hero pictures must be made
// before this is called.
void MakeEditorPictures() {
    AddPicture("graph/edit/mes_edit_001.png", Heading());
    AddPicture("graph/edit/mes_edit_002.png", ModeFrames(), 64, 8);
    AddPicture("graph/edit/mes_edit_003.png", SlotLabels(), 72, 8);
    AddPicture("graph/edit/mes_edit_004.png", SlotStatus(), 96, 8);
    AddPicture("graph/edit/chip_edit_04.png", EditKinds(), 16, 16);
    AddPicture("graph/edit/mes_edit_005.png", MenuBar(), 272, 8);
    AddPicture("graph/edit/chip_edit_01.png", EditCursor(), 16, 16);
    AddPicture("graph/edit/mes_edit_006.png", HelpLine());
    AddPicture("graph/edit/mes_edit_009.png", Notice());
    AddPicture("graph/edit/chip_edit_03.png", Palette());
    AddPicture("graph/edit/chip_edit_02.png", PaletteMarks(), 16, 16);
    AddPicture("graph/edit/mes_edit_007.png", MusicWindow());
    AddPicture("graph/edit/mes_edit_008.png", LeaveQuestion());
    AddPicture("graph/edit/mes_name_001.png", NameDialog());
    AddPicture("graph/edit/mes_name_002.png", NameLength(), 64, 8);
}

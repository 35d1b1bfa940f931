// Mock screens for reviewing the pictures together, composed the way the game draws them
// (not loaded by the game; written only when asked for).
#include "preview.h"

#include "pictures.h"
#include "png_writer.h"

#include <string>

namespace {

// Looks the sheet up by its path and hands back a view of frame i, so i has to be counted in
// frames of the fw by fh size given here.
View Cell(const std::string& path, int fw, int fh, int i) {
    return Frame(FindPicture(path), fw, fh, i);
}

// Draws straight onto the canvas, so the order of calls is the order of layers: whatever comes
// later lies on top.
void Draw(Image& canvas, const View& src, int x, int y, bool mirror = false) {
    Blit(View(canvas), src, x, y, mirror);
}

// Makes a new canvas s times as wide and high and leaves the source as it was. A 320 by 240 screen
// at 3 comes out as 960 by 720.
Image Scaled(Image& canvas, int s) {
    Image out(canvas.w * s, canvas.h * s);
    BlitScaled(View(out), View(canvas), 0, 0, s);
    return out;
}

// Composes a stage over background tile 0 to 9. The value 10 is a special request: tile 0 with
// most of the empty cells filled in.
Image PlayScreen(int tile) {
    Image c(320, 240);
    // This has to be read before the remainder is taken on the next line, which turns 10 into 0.
    const bool dense = tile == 10;
    tile %= 10;
    FillRect(View(c), 0, 0, 320, 240, RGB(0, 0, 0));
    // A small stage: walls on the border and a few of every kind.
    static const char* kRows[15] = {"#################", "#...............#", "#..o....O.....o.#",
                                    "#..[=]..c..j....#", "#.....B....(-)..#", "#..^^.......c...#",
                                    "#......#####....#", "#..P.......E....#", "#####..o.......##",
                                    "#.....c^.j..o...#", "#..O..#####.....#", "#..c..........B.#",
                                    "#.[==]...(-)....#", "#...E....^^^....#", "#################"};
    // Turns a map character into its piece number, which also picks the group of frames in the
    // chip sheet. A dot or an unlisted character gives 0, an empty cell.
    auto kind = [](char ch) {
        switch (ch) {
        case '#': return 4;
        case 'P': return 1;
        case 'o': return 2;
        case 'O': return 3;
        case '^': return 5;
        case 'c': return 6;
        case '[': return 7;
        case '=': return 8;
        case ']': return 9;
        case 'j': return 10;
        case '(': return 11;
        case '-': return 12;
        case ')': return 13;
        case 'B': return 14;
        case 'E': return 15;
        default: return 0;
        }
    };
    for (int r = 0; r < 15; ++r)
        for (int col = 0; col < 17; ++col) {
            // Seventeen columns of 16 take 272 of the 320 pixels, so starting at 24 leaves equal
            // margins left and right. Fifteen rows fill the full 240.
            int x = 24 + 16 * col, y = 16 * r;
            Draw(c, Cell("graph/game/glass_chip_bg.png", 16, 16, tile), x, y);
            int k = kind(kRows[r][col]);
            // The dense version turns empty cells into walls but spares row 7, column 8 and a
            // regular scatter of gaps. Row 1, column 1 gives 4 and is filled; row 2, column 1
            // gives 5, which divides evenly, and stays empty.
            if (dense && k == 0 && (r + col * 3) % 5 != 0 && !(r == 7 || col == 8)) k = 4;
            // Each piece number owns 23 frames in the sheet, starting at (k - 1) * 23, while an
            // empty cell and the player's cell use frames 0 and 1. A wall is 3 * 23 + 4 = 73, or
            // 91 in row 9, which shows the last frame of each group instead.
            int e = k == 0 ? 0 : k == 1 ? 1 : (k - 1) * 23 + (r == 9 ? 22 : 4);
            Draw(c, Cell("graph/game/glass_chip_01.png", 16, 16, e), x, y);
            // The figure goes over the chip just drawn in its cell.
            if (k == 1) Draw(c, Cell("graph/game/char_001.png", 16, 16, 12), x, y);
        }
    Draw(c, View(FindPicture("graph/game/glass_chip_bar.png")), 24, 0);
    Draw(c, View(FindPicture("graph/game/glass_chip_bar.png")), 24, 230);
    Draw(c, Cell("graph/game/mes_game_001.png", 72, 8, 0), 25, 1);
    // These glyphs are 8 pixels wide, so x positions 65, 73, 81 and 89 sit side by side. Position
    // 81 is drawn twice, and the later glyph lies over the earlier one.
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 3), 73, 1);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 10), 65, 1);
    Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, 51), 81, 1);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 7), 89, 1);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 10), 81, 1);
    Draw(c, View(FindPicture("graph/menu/mes_reskey_001.png")), 214, 1);
    Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, 2), 287, 1);
    Draw(c, Cell("graph/game/mes_game_002.png", 120, 8, 1), 23, 231);
    // A 64 pixel picture is centred on a 16 pixel cell by stepping back (64 - 16) / 2 = 24 both
    // ways. For column 6, row 4 that puts its corner at 96, 40.
    Draw(c, Cell("graph/game/efe_bomb.png", 64, 64, 3), 24 + 16 * 6 - 24, 16 * 4 - 24);
    Draw(c, Cell("graph/game/glass_chip_make.png", 16, 16, 8 * 2 + 3), 24 + 16 * 4, 16 * 7);
    Draw(c, Cell("graph/game/glass_chip_make.png", 16, 16, 8 * 4 + 3), 24 + 16 * 5, 16 * 7);
    // By now tile has been reduced to 0 to 9, so of the shots below only "play_w7" comes through
    // here.
    if (tile == 6) {
        // The clear banner, settled, with a few sweep and warp effects.
        static const int kX[17] = {68,  76,  84,  100, 108, 116, 132, 140, 148,
                                   164, 172, 180, 196, 204, 212, 228, 244};
        // Each letter has four consecutive frames, and letter i starts at (i + 1) * 4. Every fifth
        // one shows step 3 and the others step 2: letter 0 is frame 7, letter 1 is frame 10. The x
        // table steps by 8 within a group and by 16 between groups.
        for (int i = 0; i < 17; ++i)
            Draw(c,
                 Cell("graph/game/glass_clear_01.png", 8, 40, (i + 1) * 4 + (i % 5 == 0 ? 3 : 2)),
                 kX[i], 100);
        // Both 32 pixel effects are centred on their cells. The offset is 8 back, which the second
        // one spells out as half a cell forward and half a picture back.
        Draw(c, Cell("graph/game/efe_chip_out.png", 32, 32, 3), 24 + 16 * 10 - 8, 16 * 9 - 8);
        Draw(c, Cell("graph/game/efe_jiki_inout.png", 32, 32, 2), 24 + 16 * 3 + 8 - 16,
             16 * 7 + 8 - 16);
    }
    // The border picture comes last here and on the other screens, so that it covers whatever
    // reaches the edge.
    Draw(c, View(FindPicture("graph/menu/bg_waku.png")), 0, 0);
    return c;
}

// Layers the title: the background first, then the picture at 32, 24, then the texts and the
// single glyphs that sit among them.
Image TitleScreen() {
    Image c(320, 240);
    Draw(c, View(FindPicture("graph/menu/bg_title_002.png")), 0, 0);
    Draw(c, View(FindPicture("graph/menu/bg_title_001.png")), 32, 24);
    Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, 46), 128, 152);
    Draw(c, View(FindPicture("graph/menu/mes_title_001.png")), 144, 152);
    Draw(c, View(FindPicture("graph/menu/mes_title_003.png")), 26, 230);
    Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, 56), 58, 230);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 0), 66, 230);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 2), 74, 230);
    Draw(c, View(FindPicture("graph/menu/mes_title_004.png")), 175, 230);
    Draw(c, View(FindPicture("graph/menu/bg_waku.png")), 0, 0);
    return c;
}

// Shows a ten by ten grid of stages with number 13, counted from zero, selected. The cursor
// position, the loop's sel test and the digits at the bottom are set separately, so moving the
// selection means changing them together.
Image LevelScreen() {
    Image c(320, 240);
    Draw(c, View(FindPicture("graph/menu/bg_title_003.png")), 0, 0);
    Draw(c, View(FindPicture("graph/menu/mes_level_01.png")), 40, 32);
    // Lands at 152, 56, just left of the selected stone at 160, 56.
    Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, 46), 104 + 16 * 3, 40 + 16 * 1);
    // Tens choose the row and units the column. Stage 13 is row 1, column 3, so its stone goes to
    // x 16 * 10 = 160 and y 56.
    for (int s = 0; s < 100; ++s) {
        int w = s / 10, p = s % 10;
        // Three states are mocked up: stages 0 to 13 take sheet row 1, 14 to 19 row 0, and the
        // rest row 2. With four frames to a row and 2 added for the selection, stage 13 uses frame
        // 6.
        int row = s < 14 ? 1 : s < 20 ? 0 : 2;
        bool sel = s == 13;
        Draw(c, Cell("graph/menu/font_stone_001.png", 8, 8, row * 4 + (sel ? 2 : 0)), 16 * (p + 7),
             16 * w + 40);
        // The selected variant of a digit lies ten frames after the plain one, so stage 13 shows
        // frame 13 and stage 3 shows frame 3.
        Draw(c, Cell("graph/menu/font_num_003.png", 8, 6, p + (sel ? 10 : 0)), 16 * (p + 7) + 3,
             16 * w + 49);
    }
    Draw(c, View(FindPicture("graph/menu/mes_level_003.png")), 208, 220);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 1), 256, 220);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 4), 264, 220);
    Draw(c, View(FindPicture("graph/menu/mes_level_005.png")), 88, 16);
    Draw(c, View(FindPicture("graph/menu/bg_waku.png")), 0, 0);
    return c;
}

Image ConfigScreen() {
    Image c(320, 240);
    Draw(c, View(FindPicture("graph/menu/bg_title_003.png")), 0, 0);
    Draw(c, View(FindPicture("graph/menu/mes_config_001.png")), 16, 0);
    Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, 46), 40, 130);
    static const int kKeys[6] = {25, 23, 2, 0, 18, 3};
    // Six rows, 14 pixels apart from y 32 to 102, pair a label with the glyph of its key. Labels
    // start at frame 1, hence i + 1.
    for (int i = 0; i < 6; ++i) {
        Draw(c, Cell("graph/menu/font_abc_003.png", 16, 8, i + 1), 200, 32 + 14 * i);
        Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, kKeys[i]), 264, 32 + 14 * i);
    }
    // Shares its corner with the sixth key's glyph, at 264, 102, and is drawn after it.
    Draw(c, Cell("graph/menu/font_abc_003.png", 16, 8, 13), 264, 32 + 14 * 5);
    Draw(c, Cell("graph/menu/mes_config_002.png", 96, 8, 8), 144, 130);
    Draw(c, Cell("graph/menu/mes_config_002.png", 96, 8, 12), 144, 144);
    Draw(c, Cell("graph/menu/mes_config_003.png", 108, 8, 2), 144, 172);
    Draw(c, Cell("graph/menu/mes_config_004.png", 108, 8, 0), 144, 186);
    Draw(c, View(FindPicture("graph/menu/bg_waku.png")), 0, 0);
    return c;
}

// Builds the editor from the back forwards: the grid, the bars and their texts, then the open
// panels with their contents.
Image EditorScreen() {
    Image c(320, 240);
    for (int r = 0; r < 15; ++r)
        for (int col = 0; col < 17; ++col) {
            int x = 24 + 16 * col, y = 16 * r;
            Draw(c, Cell("graph/edit/chip_edit_04.png", 16, 16, 16 + 2), x, y);
            bool border = r == 0 || r == 14 || col == 0 || col == 16;
            // The border gets chip 31 and row 12 forms a floor of chip 4. Two single chips stand
            // on that floor in row 11, at columns 3 and 8.
            int k = border ? 31
                           : (r == 12                 ? 4
                              : (r == 11 && col == 3) ? 1
                              : (r == 11 && col == 8) ? 2
                                                      : 0);
            Draw(c, Cell("graph/edit/chip_edit_04.png", 16, 16, k), x, y);
        }
    Draw(c, View(FindPicture("graph/game/glass_chip_bar.png")), 24, 0);
    Draw(c, View(FindPicture("graph/game/glass_chip_bar.png")), 24, 230);
    Draw(c, Cell("graph/edit/mes_edit_005.png", 272, 8, 1), 24, 1);
    Draw(c, Cell("graph/menu/font_abc_002.png", 8, 8, 46), 24 + 48 * 3, 1);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 0), 280, 1);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 1), 288, 1);
    Draw(c, Cell("graph/edit/chip_edit_01.png", 16, 16, 2), 40 + 16 * 4, 16 + 16 * 9);
    Draw(c, View(FindPicture("graph/edit/mes_edit_006.png")), 22, 231);
    static const int kKeys[4] = {25, 23, 2, 0};
    static const int kX[4] = {24, 72, 136, 192};
    for (int i = 0; i < 4; ++i)
        Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, kKeys[i]), kX[i], 231);
    Draw(c, Cell("graph/menu/font_num_001.png", 8, 8, 1), 286, 231);
    // The panel goes over the grid, so the chips shown inside it have to follow it.
    Draw(c, View(FindPicture("graph/edit/chip_edit_03.png")), 40, 16);
    Draw(c, Cell("graph/edit/chip_edit_02.png", 16, 16, 0), 80 + 16 * 2, 24);
    Draw(c, Cell("graph/edit/chip_edit_02.png", 16, 16, 1), 80 + 16 * 2, 56);
    Draw(c, Cell("graph/edit/chip_edit_01.png", 16, 16, 0), 80 + 16 * 5, 40);
    Draw(c, View(FindPicture("graph/edit/mes_name_001.png")), 44, 80);
    // The name panel's glyphs stand twelve to a row. The first 45 use their own number as the
    // frame, and the last three jump to 60, 61 and 62. Glyph 45 is column 9, row 3, so frame 60
    // goes to 212, 140.
    for (int k = 0; k < 48; ++k) {
        int g = k < 46 ? (k == 45 ? 60 : k) : (k == 46 ? 61 : 62);
        Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, g), 68 + 16 * (k % 12),
             116 + 8 * (k / 12));
    }
    // This mark lands at 92, 124, 8 pixels left of grid glyph 14.
    Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, 46), 60 + 16 * 2, 116 + 8);
    static const int kName[8] = {11, 20, 13, 0, 45, 45, 45, 45};
    for (int i = 0; i < 8; ++i)
        Draw(c, Cell("graph/menu/font_abc_001.png", 8, 8, kName[i]), 172 + 8 * i, 92);
    Draw(c, Cell("graph/edit/mes_name_002.png", 64, 8, 4), 172, 100);
    Draw(c, View(FindPicture("graph/menu/bg_waku.png")), 0, 0);
    return c;
}

Image EndingScreen() {
    Image c(320, 240);
    Draw(c, View(FindPicture("graph/menu/bg_end_001.png")), 0, 0);
    // Both text strips are centred by hand: (320 - 120) / 2 = 100 here and (320 - 184) / 2 = 68
    // below. A strip of another width needs a new x.
    Draw(c, Cell("graph/menu/bg_end_002.png", 120, 8, 2), 100, 4);
    Draw(c, Cell("graph/menu/bg_end_003.png", 184, 8, 2), 68, 228);
    Draw(c, View(FindPicture("graph/menu/bg_waku.png")), 0, 0);
    return c;
}

} // namespace

// Writes enlarged screens, then close-ups of single sheets, then a table of chips. It stops at the
// first file that can't be written, leaving the earlier ones in place. The directory has to exist,
// because opening a file for writing doesn't create it.
bool WritePreviews(const std::string& dir) {
    struct Shot {
        const char* name;
        Image img;
    } shots[] = {{"play", PlayScreen(0)},        {"play_w7", PlayScreen(6)},
                 {"play_dense", PlayScreen(10)}, {"title", TitleScreen()},
                 {"level", LevelScreen()},       {"config", ConfigScreen()},
                 {"editor", EditorScreen()},     {"ending", EndingScreen()}};
    // The table has already composed all eight screens by now, so a missing directory shows up
    // only after that work.
    for (auto& s : shots)
        if (!WritePng(dir + "/preview_" + s.name + ".png", Scaled(s.img, 3))) return false;
    // Close-ups of the busiest sheets.
    for (const char* path : {"graph/game/char_001.png", "graph/game/glass_chip_make.png",
                             "graph/game/efe_bomb.png", "graph/game/efe_chip_out.png",
                             "graph/game/efe_jiki_inout.png", "graph/game/glass_change.png",
                             "graph/menu/font_abc_001.png", "graph/menu/font_abc_003.png"}) {
        Image& img = FindPicture(path);
        Image on(img.w, img.h);
        // A solid colour goes underneath first, so that the transparent parts of a sheet can be
        // told from its drawn ones.
        FillRect(View(on), 0, 0, img.w, img.h, RGB(40, 46, 100));
        Blit(View(on), View(img), 0, 0);
        std::string name = path;
        // Keeps just the file name, so char_001.png becomes zoom_char_001.png. Two listed sheets
        // with the same name in different folders would overwrite each other.
        name = name.substr(name.rfind('/') + 1);
        if (!WritePng(dir + "/zoom_" + name, Scaled(on, 4))) return false;
    }
    {
        Image& img = FindPicture("graph/game/glass_chip_01.png");
        Image on(16 * 8, 16 * 16);
        // One row for each chip group and eight columns sampling its 23 frames: 0, 3, 6 and so on
        // to 18, then 22 in place of 21 so that the last frame is shown.
        for (int r = 0; r < 16; ++r)
            for (int f = 0; f < 8; ++f) {
                // The cell is a window into the canvas, so drawing at 0, 0 lands in the right
                // square. The background has to go in before the chip, and its ten tiles repeat
                // from row 10 on.
                View cell(on, f * 16, r * 16, 16, 16);
                DrawBackgroundTile(cell, r % 10);
                Blit(cell, Frame(img, 16, 16, r * 23 + (f == 7 ? 22 : f * 3)), 0, 0);
            }
        if (!WritePng(dir + "/zoom_chips.png", Scaled(on, 4))) return false;
    }
    return true;
}

// The play board: cell pictures, background tiles, the bars, the HUD labels, the wipe tiles,
// the clear banner and the chip-making aim.
#include "pictures.h"
#include "style.h"

#include <cmath>

namespace {

constexpr float kTau = 6.2831853f;

constexpr Rgba kChip = RGB(214, 44, 84);
constexpr Rgba kJelly = RGB(70, 214, 130, 176);
constexpr Rgba kStone = RGB(70, 180, 250);

// A zigzag of four strokes from row 2 to row 14, each 3 rows down and 2 columns to a side picked
// by noise, and then a fixed two-stroke branch on the right. The seed gives chips, jelly and
// covered stones different cracks.
void Cracks(const View& f, int seed) {
    Rgba c = RGB(255, 250, 255, 230);
    int x = 3 + int(Noise(seed, 1, 5) * 3), y = 2;
    while (y < 14) {
        int nx = x + (Noise(seed, y, 7) > 0.5f ? 1 : -1) * 2, ny = y + 3;
        Line(f, x, y, nx, ny, c);
        x = nx, y = ny;
    }
    Line(f, 8, 7, 13, 10, c);
    Line(f, 13, 10, 12, 14, c);
}

// A glass chip piece. join_left/right: the piece continues into its neighbour (a bar).
void ChipPiece(const View& f, bool join_left, bool join_right, int frame) {
    // The top and bottom rows stay open: stacked chips read as separate pieces of glass.
    int x0 = join_left ? 0 : 1, x1 = join_right ? 15 : 14;
    // The pane covers columns x0 to x1 inclusive: 14 wide for a single piece, 16 for a middle
    // piece, which reaches both cell edges so that a bar has no gap between its cells.
    GlassPane(f, x0, 2, x1 - x0 + 1, 12, kChip, false, 3);
    // Lead came: outer edges dark, joins a lighter line.
    HLine(f, x0, x1, 1, pal::kLead);
    HLine(f, x0, x1, 14, pal::kLead);
    if (!join_left)
        VLine(f, 0, 2, 13, pal::kLead);
    else
        VLine(f, 0, 2, 13, Shade(kChip, 0.5f));
    if (!join_right) VLine(f, 15, 2, 13, pal::kLead);
    // A cut facet in the middle, the jewel's table.
    std::vector<float> diamond = {8, 4, 12, 8, 8, 12, 4, 8};
    FillPolygon(f, diamond, WithAlpha(Shade(kChip, 1.35f), 255));
    Line(f, 8, 4, 12, 8, Shade(kChip, 1.7f));
    Line(f, 4, 8, 8, 4, Shade(kChip, 1.7f));
    Line(f, 8, 12, 12, 8, Shade(kChip, 0.6f));
    HLine(f, x0 + 1, x1 - 1, 2, Shade(kChip, 1.6f));
    // A glint that sweeps over the glass in the first half of the cycle.
    if (frame < 11) {
        // The glint is a band of three diagonals, x + y = u to u + 2, the middle one brighter. At
        // frame 3, u is 7, so it lights diagonals 7, 8 and 9. It enters at the top left and has
        // all but left the glass by frame 10, where u is 28.
        int u = frame * 3 - 2;
        for (int y = 2; y < 14; ++y)
            for (int x = x0; x <= x1; ++x) {
                int d = (x + y) - u;
                if (d >= 0 && d < 3) f.blend(x, y, RGB(255, 240, 250, d == 1 ? 150 : 80));
            }
    }
    // Frame 22, the still look, is the only one with cracks. They are drawn last so that they lie
    // over the facet and highlights.
    if (frame == 22) Cracks(f, 3);
}

// The surface and the bubble both follow one 22-frame cycle, so frame 21 leads back into frame 0.
// Joined sides lose their outline and rounded corners, which lets neighbouring cells run together
// as one mass.
void JellyPiece(const View& f, bool join_left, bool join_right, int frame) {
    float s = std::sin(kTau * (frame % 22) / 22.0f);
    // The sine rounds to -1, 0 or 1, so the surface moves between rows 1 and 3. The highlights
    // below are placed from top and move with it.
    int top = frame == 22 ? 2 : 2 + int(std::lround(s)); // it breathes
    int x0 = join_left ? 0 : 1, x1 = join_right ? 15 : 14;
    for (int y = top; y < 16; ++y)
        for (int x = x0; x <= x1; ++x) {
            bool corner = (!join_left && x == x0 && (y == top || y == 15)) ||
                          (!join_right && x == x1 && (y == top || y == 15));
            // Skipped corner pixels keep what the frame already held, so a rounded corner needs a
            // frame that starts out transparent.
            if (corner) continue;
            float t = (y - top) / float(16 - top);
            Rgba c = Mix(Shade(kJelly, 1.3f), Shade(kJelly, 0.8f), t);
            c.a = kJelly.a;
            // The test for a dark edge ignores a joined side, where an outline would draw a line
            // through the middle of the bar.
            bool edge = y == top || y == 15 || (!join_left && x == x0) || (!join_right && x == x1);
            if (edge) c = RGB(20, 90, 60, 230);
            f.set(x, y, c);
        }
    // Soft highlights and a bubble.
    if (!join_left) f.set(x0 + 2, top + 2, RGB(230, 255, 240, 220));
    HLine(f, x0 + 2 + (join_left ? 0 : 1), x1 - 3, top + 1, RGB(200, 255, 220, 150));
    // The bubble swings between x 7 and x 11: it is at 11 on frame 0 and at 7 on frame 11, half a
    // cycle later.
    int bx = 9 + int(std::lround(2 * std::cos(kTau * (frame % 22) / 22.0f)));
    f.blend(bx, 11, RGB(220, 255, 235, 160));
    f.blend(bx + 1, 10, RGB(220, 255, 235, 120));
    if (frame == 22) Cracks(f, 5);
}

// The glint value climbs from 0 to 1 over frames 0 to 7 and is -1 for the rest. The brightness
// swings by 8 percent over 22 frames, and the still frame is pinned to the plain colour.
void StoneCell(const View& f, int frame) {
    float glint = frame < 8 ? frame / 7.0f : -1;
    float pulse = frame == 22 ? 1.0f : 1.0f + 0.08f * std::sin(kTau * frame / 22.0f);
    Gem(f, 8, 8, 6.6f, Shade(kStone, pulse), glint);
}

void CoveredStoneCell(const View& f, int frame) {
    // The stone inside a block of frosted glass, one pixel in from the cell's edge.
    Gem(f, 8, 8.5f, 4.6f, kStone, -1);
    // The frost is blended over the finished stone, so the stone has to be drawn first. It grows
    // darker and thinner from the top left to the bottom right.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) {
            float t = (x + y) / 28.0f;
            f.blend(x, y, Mix(RGB(236, 236, 255, 150), RGB(180, 180, 230, 110), t));
        }
    FrameRect(f, 1, 1, 14, 14, pal::kLead);
    // The frame's four corner pixels are cleared again after it is drawn, which rounds the block
    // and lets the tile show there.
    f.set(1, 1, Rgba{}), f.set(14, 1, Rgba{}), f.set(1, 14, Rgba{}), f.set(14, 14, Rgba{});
    HLine(f, 2, 12, 2, RGB(255, 255, 255, 200));
    VLine(f, 2, 2, 12, RGB(255, 255, 255, 170));
    HLine(f, 3, 13, 13, RGB(90, 90, 140, 200));
    VLine(f, 13, 3, 13, RGB(90, 90, 140, 200));
    // The sparkle lasts six frames and slides down the diagonal from (4, 4) on frame 4 to (9, 9)
    // on frame 9.
    if (frame >= 4 && frame < 10)
        Twinkle(f, 4 + (frame - 4), 4 + (frame - 4), 1, RGB(255, 255, 255, 220));
    if (frame == 22) Cracks(f, 9);
}

void WallCell(const View& f) {
    // A block of dark masonry with one small leaded window: quiet enough to fill most of a
    // stage, lighter than every background so the open cells stand out.
    constexpr Rgba kStoneFrame = RGB(78, 82, 112);
    FillRect(f, 0, 0, 16, 16, kStoneFrame);
    // Pixels whose noise passes 0.82 are darkened by 8 percent, a light grain in the stone. This
    // comes before the bevel and window so that they stay even.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (Noise(x, y, 41) > 0.82f) f.set(x, y, Shade(kStoneFrame, 0.92f));
    HLine(f, 0, 15, 0, RGB(128, 134, 176));
    VLine(f, 0, 0, 15, RGB(112, 118, 160));
    HLine(f, 1, 15, 15, RGB(40, 40, 60));
    VLine(f, 15, 1, 15, RGB(40, 40, 60));
    FrameRect(f, 4, 4, 8, 8, pal::kLead);
    std::vector<float> upper = {5, 5, 11, 5, 5, 11};
    std::vector<float> lower = {11, 5, 11, 11, 5, 11};
    FillPolygon(f, upper, RGB(84, 70, 150));
    FillPolygon(f, lower, RGB(58, 72, 146));
    // The two panes are triangles that meet on the diagonal from the top right to the bottom left
    // of the window. This line runs along that seam and covers it.
    Line(f, 10, 5, 5, 10, Mix(pal::kLead, kStoneFrame, 0.4f));
    f.set(5, 5, RGB(170, 160, 230));
}

// Each spike is a dark triangle with a lit left half and a shaded right half laid inside it, so a
// dark rim is left over. For the tip {8, 1} the dark shape peaks at (8.5, 1) and the ice at (8.5,
// 3), with the two halves meeting at x 8.5.
void SpikesCell(const View& f) {
    static constexpr int kTips[3][2] = {{3, 4}, {8, 1}, {13, 4}};
    for (const auto& t : kTips) {
        std::vector<float> tri = {float(t[0] - 3), 15.0f,           float(t[0]) + 0.5f,
                                  float(t[1]),     float(t[0] + 4), 15.0f};
        FillPolygon(f, tri, pal::kLead);
        std::vector<float> left = {float(t[0] - 2),    14.5f, float(t[0]) + 0.5f, float(t[1] + 2),
                                   float(t[0]) + 0.5f, 14.5f};
        std::vector<float> right = {
            float(t[0]) + 0.5f, float(t[1] + 2), float(t[0] + 3), 14.5f, float(t[0]) + 0.5f, 14.5f};
        FillPolygon(f, left, pal::kIce);
        FillPolygon(f, right, Shade(pal::kIce, 0.7f));
        f.set(t[0], t[1] + 1, RGB(255, 255, 255));
    }
    HLine(f, 0, 15, 15, pal::kLead);
    HLine(f, 1, 14, 14, RGB(120, 130, 170));
}

// The ellipses are layered from the largest to the smallest, each covering the middle of the one
// before. Only the two core colours depend on marked, which DrawCellKind sets for frame 22 alone.
void BombCell(const View& f, bool marked) {
    FillEllipse(f, 8, 9.5f, 6.5f, 6.5f, pal::kLead);
    FillEllipse(f, 8, 9.5f, 5.5f, 5.5f, RGB(54, 44, 92));
    FillEllipse(f, 8.5f, 10, 3.2f, 3.2f, marked ? RGB(255, 150, 60) : RGB(150, 40, 70));
    FillEllipse(f, 8.5f, 10, 1.6f, 1.6f, marked ? RGB(255, 240, 160) : RGB(220, 80, 90));
    FillEllipse(f, 6, 7, 1.6f, 1.2f, RGB(220, 220, 255, 200));
    FillRect(f, 6, 2, 4, 2, pal::kLead);
    FillRect(f, 7, 2, 2, 1, pal::kGold);
    Line(f, 9, 2, 11, 1, RGB(200, 170, 120));
    Twinkle(f, 12, 1, 1, RGB(255, 220, 110));
}

// The frame number is a state here and not a step of an animation: 1 lights the upper arrow, 2 the
// lower one, and any other value leaves both dark.
void ElevatorCell(const View& f, int frame) {
    // A brass platform, open above and below so the tile shows round it.
    FillRect(f, 0, 1, 16, 14, pal::kLead);
    // The corners are cleared before the brass pane goes on. The pane starts one pixel in and
    // doesn't touch them.
    f.set(0, 1, Rgba{}), f.set(15, 1, Rgba{}), f.set(0, 14, Rgba{}), f.set(15, 14, Rgba{});
    GlassPane(f, 1, 2, 14, 12, pal::kGold, false, 21);
    FillRect(f, 3, 4, 10, 8, RGB(40, 34, 60));
    bool up = frame == 1, down = frame == 2;
    Rgba on = RGB(255, 246, 180), off = RGB(120, 104, 90);
    // An arrow up in the upper half, down in the lower half.
    std::vector<float> a_up = {8, 4.5f, 11.5f, 7.5f, 4.5f, 7.5f};
    std::vector<float> a_dn = {8, 11.5f, 11.5f, 8.5f, 4.5f, 8.5f};
    FillPolygon(f, a_up, up ? on : off);
    FillPolygon(f, a_dn, down ? on : off);
    HLine(f, 1, 14, 2, RGB(255, 236, 170));
}

// Draws a lattice of diagonal leads, 8 steps apart both ways. As 16 is a multiple of 8, and a
// shift by 16 leaves the pane parity as it was, copies of a tile laid side by side join without a
// seam.
void Tile(const View& f, Rgba a, Rgba b, Rgba lead, int motif) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The added 16 keeps w between 1 and 31, so that / and % never see a negative number,
            // for which C++ rounds toward zero and would upset the pattern around the diagonal.
            int u = x + y, w = x - y + 16;
            bool edge = u % 8 == 0 || w % 8 == 0;
            int parity = ((u / 8) + (w / 8)) & 1;
            Rgba c = parity ? a : b;
            // The first three diagonals of each pane are 6 percent lighter. The first of them is
            // lead, so two show as a bevel.
            c = Shade(c, 1.0f + 0.06f * ((u % 8) < 3 ? 1 : 0));
            f.set(x, y, edge ? lead : c);
        }
    // A small jewel where the leads cross, one motif per world.
    if (motif == 1) f.set(8, 8, Mix(a, pal::kMoon, 0.5f));
    if (motif == 2) f.set(0, 0, Mix(b, pal::kTopaz, 0.5f)), f.set(8, 8, Mix(b, pal::kTopaz, 0.5f));
    if (motif == 3)
        f.set(4, 4, Mix(a, pal::kMoon, 0.35f)), f.set(12, 12, Mix(a, pal::kMoon, 0.35f));
}

} // namespace

void DrawBackgroundTile(const View& f, int tile) {
    struct Theme {
        Rgba a, b, lead;
        int motif;
    };
    static constexpr Theme kThemes[10] = {
        {RGB(30, 34, 82), RGB(40, 46, 100), RGB(14, 14, 36), 1}, // indigo night
        {RGB(16, 56, 68), RGB(22, 72, 84), RGB(8, 24, 30), 3},   // sea glass
        {RGB(50, 28, 76), RGB(64, 38, 94), RGB(20, 10, 34), 1},  // violet
        {RGB(20, 54, 38), RGB(28, 68, 48), RGB(8, 24, 16), 3},   // forest
        {RGB(68, 22, 42), RGB(84, 32, 54), RGB(30, 8, 18), 2},   // wine
        {RGB(14, 22, 60), RGB(20, 32, 78), RGB(6, 8, 26), 1},    // deep navy
        {RGB(74, 46, 22), RGB(90, 58, 30), RGB(32, 18, 8), 2},   // amber dusk
        {RGB(42, 46, 60), RGB(54, 60, 76), RGB(18, 20, 28), 3},  // slate
        {RGB(72, 34, 62), RGB(88, 46, 76), RGB(30, 12, 26), 2},  // rose
        {RGB(18, 16, 34), RGB(28, 24, 48), RGB(84, 66, 30), 2},  // midnight with gold
    };
    // Numbers past the table wrap round, so tile 12 looks like tile 2. A negative tile is not
    // allowed, as its remainder would index before the table.
    const Theme& t = kThemes[tile % 10];
    Tile(f, t.a, t.b, t.lead, t.motif);
}

// Draws on top of what the frame holds and doesn't clear it, so callers pass a blank frame. Kinds
// 6 to 9 are the single, left end, middle and right end of a chip bar, and 10 to 13 the same four
// of jelly. Walls and spikes ignore the frame number.
void DrawCellKind(const View& f, int kind, int frame) {
    switch (kind) {
    case 2: StoneCell(f, frame); break;
    case 3: CoveredStoneCell(f, frame); break;
    case 4: WallCell(f); break;
    case 5: SpikesCell(f); break;
    case 6: ChipPiece(f, false, false, frame); break;
    case 7: ChipPiece(f, false, true, frame); break;
    case 8: ChipPiece(f, true, true, frame); break;
    case 9: ChipPiece(f, true, false, frame); break;
    case 10: JellyPiece(f, false, false, frame); break;
    case 11: JellyPiece(f, false, true, frame); break;
    case 12: JellyPiece(f, true, true, frame); break;
    case 13: JellyPiece(f, true, false, frame); break;
    case 14: BombCell(f, frame == 22); break;
    case 15: ElevatorCell(f, frame); break;
    default: break; // the empty cell and the character's cell show the tile
    }
}

namespace {

// One row of 23 frames for each kind, 23 x 16 = 368 pixels wide. A kind sits on row kind - 1, so
// kind 2 starts at frame 23, and the first and last of the 16 rows stay blank.
Image ChipSheet() {
    Image img(368, 256);
    for (int kind = 2; kind <= 15; ++kind)
        for (int f = 0; f < 23; ++f) DrawCellKind(Frame(img, 16, 16, (kind - 1) * 23 + f), kind, f);
    return img;
}

Image TileSheet() {
    Image img(160, 16);
    for (int t = 0; t < 10; ++t) DrawBackgroundTile(Frame(img, 16, 16, t), t);
    return img;
}

Image BarPicture() {
    Image img(272, 10);
    View v(img);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 272; ++x) {
            Rgba c = Mix(RGB(30, 32, 72), RGB(14, 14, 40), y / 9.0f);
            if (Noise(x, y, 31) > 0.97f) c = Shade(c, 1.3f);
            v.set(x, y, c);
        }
    HLine(v, 0, 271, 0, pal::kLead);
    HLine(v, 0, 271, 9, pal::kLead);
    HLine(v, 1, 270, 1, RGB(70, 80, 150));
    VLine(v, 0, 0, 9, pal::kLead);
    VLine(v, 271, 0, 9, pal::kLead);
    // Studs every 32 pixels, from x 8 to x 264. They go on after the lead lines, which would
    // otherwise paint over them.
    for (int x = 8; x < 272; x += 32)
        v.set(x, 0, pal::kTopaz), v.set(x, 9, Shade(pal::kTopaz, 0.7f));
    return img;
}

Image StageLabels() {
    Image img(72, 16);
    // Frame 0 ends by x 39: the world and stage digits are drawn from x 40 on.
    DrawText(Frame(img, 72, 8, 0), 0, 0, "STAGE", TextGold());
    DrawText(Frame(img, 72, 8, 1), 0, 0, "USER MAP", TextGold());
    return img;
}

Image PauseKeyLabel() {
    Image img(72, 8);
    // Right aligned: the start is worked back from the text width, so the colon ends at the
    // picture's right edge.
    DrawText(View(img), 72 - TextWidth("PAUSE:"), 0, "PAUSE:", TextNormal());
    return img;
}

Image PauseItems() {
    Image img(120, 48);
    static const char* kItems[4] = {"UNDO", "REDO", "RESTART", "QUIT"};
    for (int i = 0; i < 6; ++i) {
        View f = Frame(img, 120, 8, i);
        // Frames 0 to 3 are the four items. Frames 4 and 5 repeat UNDO and REDO in the dim colour,
        // for when they are refused: frame 5 gives item 1, REDO.
        int item = i < 4 ? i : i - 4;
        bool refused = i >= 4;
        // Drawn from x 23: the first column lies under the frame, so text starts at 9.
        if (item > 0) DrawGlyph(f, 1, 0, 59, TextGold());
        DrawText(f, 17, 0, kItems[item], refused ? TextDim() : TextBright());
        // The side marks are left out at the ends of the list, the left one on the first item and
        // the right one on the last. The four dots after it show the item's place in the list.
        if (item < 3) DrawGlyph(f, 104, 0, 58, TextGold());
        for (int k = 0; k < 4; ++k) {
            Rgba c = k == item ? pal::kTopaz : RGB(90, 96, 150);
            FillRect(f, 78 + k * 5, 3, 3, 3, c);
        }
    }
    return img;
}

Image WipeTiles() {
    Image img(216, 24);
    // Frame 0 stays blank because the steps start at 1; nine frames of 24 pixels make up the 216.
    for (int k = 1; k <= 8; ++k) {
        View f = Frame(img, 24, 24, k);
        float r = k * 3.0f; // a diamond of glass growing from the middle
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Distance from the middle, counted along the axes, which makes the shape a
                // diamond. It runs from 1 at the centre to 23 in the corners. Step 1 covers 1 to
                // 3, with 3 as its lead rim, step 7 stops at 21 and leaves three pixels open in
                // each corner, and step 8 fills the tile.
                float d = std::abs(x + 0.5f - 12) + std::abs(y + 0.5f - 12);
                if (k < 8 && d > r) continue;
                int u = x + y, w = x - y + 24;
                bool edge = u % 12 == 0 || w % 12 == 0 || (k < 8 && d > r - 1.0f);
                // One step across a u lead changes the pane number by 1 and one across a w lead by
                // 2, so panes on two sides of a lead always differ in colour. The 24 added to w
                // keeps it positive.
                int pane = ((u / 12) + 2 * (w / 12)) % 4;
                static constexpr Rgba kPanes[4] = {RGB(48, 60, 150), RGB(80, 50, 150),
                                                   RGB(36, 90, 150), RGB(60, 70, 170)};
                Rgba c = Shade(kPanes[pane], 1.1f - 0.25f * (y / 24.0f));
                f.set(x, y, edge ? pal::kLead : c);
            }
        if (k == 8) {
            FrameRect(f, 0, 0, 24, 24, pal::kLead);
            f.set(12, 12, pal::kTopaz);
        }
    }
    return img;
}

Image ClearBanner() {
    // "CLEAR!!": five letters of three 8-pixel pieces each, and two single pieces.
    Image img(32, 720);
    Image letters(136, 40); // the banner laid out without its gaps
    View lv(letters);
    static const char kText[5] = {'C', 'L', 'E', 'A', 'R'};
    static constexpr Rgba kColours[7] = {pal::kRuby,     pal::kAmber, pal::kEmerald, pal::kSapphire,
                                         pal::kAmethyst, pal::kTopaz, pal::kTopaz};
    // Draws one dot of a letter, w wide and 4 high. The shade depends on the height in the banner
    // and not in the dot, so it runs from 1.3 at the top of a letter, y 6, to about 0.8 at its
    // foot, y 33.
    auto block = [&](int x, int y, int w, Rgba c) {
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < w; ++k)
                lv.set(x + k, y + j, Shade(c, 1.3f - 0.5f * (y + j - 6) / 28.0f));
    };
    for (int l = 0; l < 5; ++l) {
        const char* const* rows = GlyphRows(GlyphForChar(kText[l]));
        // A glyph is 5 by 7 dots, here 20 by 28 pixels. With a margin of 2 on each side it fills
        // 24 pixels, exactly three pieces.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (rows[r][c] == '#') block(l * 24 + 2 + c * 4, 6 + r * 4, 4, kColours[l]);
    }
    for (int e = 0; e < 2; ++e) {
        // An exclamation mark is a bar of five dots from y 6 to 25 and a point at y 30, which
        // leaves a gap of one dot.
        for (int r = 0; r < 5; ++r) block(120 + e * 8 + 2, 6 + r * 4, 4, kColours[5 + e]);
        block(120 + e * 8 + 2, 30, 4, kColours[5 + e]);
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 136; ++x) {
            Rgba p = lv.get(x, y);
            // A pixel with nothing above it is a top edge and gets the stronger light; one with
            // nothing to its left gets less. Letters start at x 2 and y 6, so the neighbours read
            // are always inside the picture.
            if (p.a && !lv.get(x, y - 1).a)
                lv.set(x, y, Shade(p, 1.7f));
            else if (p.a && !lv.get(x - 1, y).a)
                lv.set(x, y, Shade(p, 1.3f));
        }
    // Outlining has to wait until the highlights are done, because they find a letter's edge by
    // its transparent neighbour. The second pass adds a softer rim outside the first.
    Outline(lv, pal::kLead);
    Outline(lv, WithAlpha(pal::kLead, 150));
    // The 136 pixels are cut into 17 pieces of 8, and each takes one row of four looks: appearing,
    // growing, plain and shining. Row 0 is left blank, so piece p is on row p + 1, and 18 rows of
    // 40 make 720.
    for (int piece = 0; piece < 17; ++piece) {
        View src(letters, piece * 8, 0, 8, 40);
        for (int col = 0; col < 4; ++col) {
            View f = Frame(img, 8, 40, (piece + 1) * 4 + col);
            // A dark plate behind the letters, so they read over the board being swept.
            if (col >= 1) {
                int a = col == 1 ? 110 : 170;
                for (int y = 2; y < 38; ++y)
                    for (int x = 0; x < 8; ++x) f.set(x, y, RGB(10, 10, 34, a));
                HLine(f, 0, 7, 2, WithAlpha(pal::kGold, a));
                HLine(f, 0, 7, 37, WithAlpha(pal::kGold, a));
            }
            Blit(f, src, 0, 0);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 8; ++x) {
                    // This tint works on the plate and the letter together. In the growing look
                    // the plate's alpha of 110 drops to 82, while the plain look, column 2, passes
                    // through unchanged.
                    Rgba p = f.get(x, y);
                    if (!p.a) continue;
                    if (col == 0)
                        p = WithAlpha(Shade(p, 1.4f), p.a / 3); // appearing
                    else if (col == 1)
                        p = WithAlpha(Shade(p, 0.8f), p.a * 3 / 4); // growing
                    else if (col == 3)
                        p = Shade(p, 1.3f); // shining
                    f.set(x, y, p);
                }
            if (col == 3)
                for (int y = 3; y < 37; ++y) {
                    // A slanted glint that repeats every 12 rows and shifts by 3 from piece to
                    // piece. For piece 2, row 6 gives x 0, while row 3 gives x 9, which is off the
                    // piece and draws nothing.
                    int x = (y + piece * 3) % 12;
                    if (x < 8 && f.get(x, y).a) f.blend(x, y, RGB(255, 255, 255, 120));
                }
        }
    }
    return img;
}

// The aim of chip making: the cells of the run and the shape the chips will take.
Image MakeAim() {
    // Nine rows of eight phases. Row 0 holds the plain corner ticks, rows 1 to 4 the four shapes
    // where chips can go, and rows 5 to 8 the same shapes in red for a blocked run.
    Image img(128, 144);
    for (int row = 0; row < 9; ++row)
        for (int phase = 0; phase < 8; ++phase) {
            View f = Frame(img, 16, 16, row * 8 + phase);
            if (row == 0 && phase == 0) continue; // shown while the chips are made
            bool blocked = row >= 5;
            // Row 6, for example, gives (6 - 1) % 4 + 1 = 2: the left end, in its blocked colour.
            int shape = row == 0 ? 0 : (row - 1) % 4 + 1; // 1 single, 2 left, 3 middle, 4 right
            // One full swing in eight phases, from 1 at phase 0 down to 0 at phase 4 and back, so
            // the loop has no jump.
            float pulse = 0.5f + 0.5f * std::cos(kTau * phase / 8.0f);
            if (shape == 0) {
                // Outside the chosen part: corner ticks only.
                Rgba c = RGB(190, 200, 255, 90 + int(60 * pulse));
                for (int k = 0; k < 3; ++k) {
                    f.set(1 + k, 1, c), f.set(1, 1 + k, c), f.set(14 - k, 1, c),
                        f.set(14, 1 + k, c);
                    f.set(1 + k, 14, c), f.set(1, 14 - k, c), f.set(14 - k, 14, c),
                        f.set(14, 14 - k, c);
                }
                continue;
            }
            Rgba c = blocked ? RGB(255, 70, 70) : RGB(255, 220, 120);
            c = Mix(c, RGB(255, 255, 255), 0.35f * pulse);
            // A side is closed only where the chip ends. On an open side the dashes run to the
            // very edge of the cell, so that a run of cells reads as one outline.
            bool l = shape == 1 || shape == 2, r = shape == 1 || shape == 4;
            int x0 = l ? 1 : 0, x1 = r ? 14 : 15;
            // Marching dashes along the edges of the chip to be.
            for (int x = x0; x <= x1; ++x) {
                // Two pixels on, two off, moving one pixel to the left with each phase. The
                // pattern repeats every 4 pixels, so it carries on across 16-pixel cells and comes
                // round twice in the eight phases.
                if (((x + phase) / 2) % 2 == 0) f.set(x, 1, c), f.set(x, 14, c);
            }
            for (int y = 1; y <= 14; ++y) {
                if (((y + phase) / 2) % 2 == 0) {
                    if (l) f.set(1, y, c);
                    if (r) f.set(14, y, c);
                }
            }
            Rgba fillc = WithAlpha(c, 36 + int(24 * pulse));
            // Leave the middle clear so an occupying cell can be seen.
            for (int y = 2; y <= 13; ++y)
                for (int x = x0 + (l ? 1 : 0); x <= x1 - (r ? 1 : 0); ++x)
                    if (y <= 3 || y >= 12) f.blend(x, y, fillc);
            // The cross goes on after the fill, in the middle that the fill leaves open, and is
            // half transparent so what lies under it can still be made out.
            if (blocked) {
                Line(f, 6, 6, 9, 9, RGB(255, 90, 90, 130));
                Line(f, 9, 6, 6, 9, RGB(255, 90, 90, 130));
            }
        }
    return img;
}

} // namespace

// The frame sizes given here must match those the builders cut their sheets by, since the contact
// sheet draws its cut lines from them. Pictures without a size are shown whole.
void MakeBoardPictures() {
    AddPicture("graph/game/glass_chip_01.png", ChipSheet(), 16, 16);
    AddPicture("graph/game/glass_chip_bg.png", TileSheet(), 16, 16);
    AddPicture("graph/game/mes_game_001.png", StageLabels(), 72, 8);
    AddPicture("graph/menu/mes_reskey_001.png", PauseKeyLabel());
    AddPicture("graph/game/glass_chip_bar.png", BarPicture());
    AddPicture("graph/game/mes_game_002.png", PauseItems(), 120, 8);
    AddPicture("graph/game/glass_change.png", WipeTiles(), 24, 24);
    AddPicture("graph/game/glass_clear_01.png", ClearBanner(), 8, 40);
    AddPicture("graph/game/glass_chip_make.png", MakeAim(), 16, 16);
}

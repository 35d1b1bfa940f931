// What the play screen's board, HUD, character and pause box put on the canvas, with plain
// coloured pictures standing in for the sheets.
#include <gtest/gtest.h>

#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "play/board.h"
#include "play/board_draw.h"
#include "play/pause_menu.h"
#include "play/player.h"
#include "play/stage.h"
#include "tests/play/board_fixture.h"

namespace {

// Colours as the canvas stores them, alpha in the top byte. DrawBox takes no alpha, so that byte
// is masked off before drawing.
constexpr uint32_t RED = 0xFFFF0000u;
constexpr uint32_t GREEN = 0xFF00FF00u;
constexpr uint32_t BLUE = 0xFF0000FFu;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t BLACK = 0xFF000000u;

class PlayDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        ASSERT_EQ(DxLib_Init(), 0);
        const int32_t clear = MakeScreen(16, 16, TRUE);
        for (int32_t& picture : chip_frames) picture = clear;
        for (int32_t& picture : player_sprites) picture = clear;
        for (int32_t& picture : make_sprites) picture = clear;
        for (int32_t& picture : bg_tile_frames) picture = Solid(16, 16, GREEN);
        // The wall's first picture, index 69, the same one the sliding wall below is given.
        chip_frames[(CELL_WALL - 1) * CHIP_FRAMES_PER_KIND] = Solid(16, 16, BLUE);
        InitBackgroundGrid();
        sprite_row_stride = 12;
        canvas = MakeScreen(320, 240, FALSE);
    }
    void TearDown() override {
        DxLib_End();
        HeadlessReset();
    }
    // Leaves the new picture as the draw target. Halves relies on this for its second box, and a
    // test has to select the canvas again, mostly through Clear, after making its pictures.
    static int32_t Solid(int32_t width, int32_t height, uint32_t argb) {
        const int32_t picture = MakeScreen(width, height, TRUE);
        SetDrawScreen(picture);
        DrawBox(0, 0, width, height, argb & 0xFFFFFFu, TRUE);
        return picture;
    }
    // Red on its left half, white on its right.
    static int32_t Halves() {
        const int32_t picture = Solid(16, 16, RED);
        DrawBox(8, 0, 16, 16, WHITE & 0xFFFFFFu, TRUE);
        return picture;
    }
    // Gives 0 when the pixels cannot be read, which equals none of the colours above: even BLACK
    // has full alpha.
    uint32_t PixelAt(int32_t x, int32_t y) const {
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        if (KitGraphPixels(canvas, &pixels, &width, &height, &pitch) != 0) return 0;
        return pixels[y * pitch + x];
    }
    void Clear() const {
        SetDrawScreen(canvas);
        ClearDrawScreen();
    }
    int32_t canvas = 0;
};

TEST_F(PlayDraw, TilesShowUnderCellsAndMovedCellsShowWhereTheyAre) {
    LoadBoardText({"#####", "#P..#", "#...#"});
    // Column 2 starts at x 56, so the slid picture covers 61 to 76. Pixel 58 must show the tile
    // again, and pixel 75, already in column 3, must be wall.
    CellAt(2, 2).kind = CELL_WALL; // a wall picture slid 5 pixels right
    CellAt(2, 2).graphic = chip_frames[69];
    CellAt(2, 2).x += 5;
    Clear();
    DrawBoard(0);
    EXPECT_EQ(PixelAt(24 + 16 * 3 + 8, 16 + 8), GREEN); // an empty cell
    EXPECT_EQ(PixelAt(24 + 8, 8), BLUE);                // the border wall
    EXPECT_EQ(PixelAt(24 + 16 * 2 + 2, 32 + 8), GREEN); // uncovered by the slide
    EXPECT_EQ(PixelAt(24 + 16 * 3 + 3, 32 + 8), BLUE);
}

TEST_F(PlayDraw, AUserMapShowsOnlyItsLabelAndTheKey) {
    // Boxes 8 pixels wide stand 32 apart, so each record can be sampled without touching its
    // neighbour.
    for (int32_t i = 0; i < HUD_RECORD_COUNT; i++) hud_records[i] = {25 + 32 * i, 1, 0};
    for (int32_t i = 0; i < HUD_RECORD_COUNT; i++) hud_records[i].picture = Solid(8, 8, RED);
    bar_records[0] = {24, 0, 0};
    bar_records[1] = {24, 230, Solid(272, 10, BLUE)};
    for (int32_t edit_map : {0, 1}) {
        SCOPED_TRACE(edit_map);
        playing_edit_map = edit_map;
        Clear();
        DrawBoard(1);
        for (int32_t i = 0; i < HUD_RECORD_COUNT; i++) {
            // A user map hides records 1 to 5; a built-in stage shows all of them. The bottom bar
            // is there in both cases.
            const bool shown = edit_map == 0 || i == 0 || i >= 6;
            EXPECT_EQ(PixelAt(hud_records[i].x + 2, 3), shown ? RED : BLACK) << i;
        }
        EXPECT_EQ(PixelAt(200, 235), BLUE);
    }
    // A global, so it is put back before another test draws the board.
    playing_edit_map = 0;
}

TEST_F(PlayDraw, TheCharacterFacesItsWayAndVanishesWhenBroken) {
    LoadBoardText({"#####", "#.P.#"});
    // Has to follow the load: placing the character through SetCell sets its sprite and would
    // replace this one.
    player.sprite = Halves();
    player.make_slots[3] = {100, 50, 0, 0, 0, Solid(16, 16, GREEN)};
    // The picture spans x 56 to 71, so 59 lies in its left half and 69 in its right.
    const int32_t left = 24 + 16 * 2 + 3, right = left + 10, y = 16 + 8;
    struct Case {
        int32_t facing, broken;
        uint32_t at_left, at_right;
    };
    // The sheet's pictures look left: facing -1 draws them as they are, facing 1 mirrored, so red
    // and white change sides.
    const Case cases[] = {{-1, 0, RED, WHITE}, {1, 0, WHITE, RED}, {1, 1, BLACK, BLACK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing * 10 + c.broken);
        player.facing = c.facing;
        player_broken = c.broken;
        Clear();
        DrawPlayer();
        EXPECT_EQ(PixelAt(left, y), c.at_left);
        EXPECT_EQ(PixelAt(right, y), c.at_right);
        EXPECT_EQ(PixelAt(108, 58), GREEN); // the make slots in every case
    }
    player_broken = 0;
}

TEST_F(PlayDraw, ThePauseBoxDimsTheBoardByHalf) {
    pause_box_colour = static_cast<int32_t>(GetColor(0, 0, 0));
    pause_picture = Solid(120, 8, RED);
    pause_shown = 1;
    SetDrawScreen(canvas);
    DrawBox(0, 0, 320, 240, WHITE & 0xFFFFFFu, TRUE);
    DrawPauseMenu();
    // Black at half strength over white gives about 127; the range 126 to 129 leaves room for
    // rounding in the blend.
    const uint32_t dimmed = PixelAt(100, 100);
    EXPECT_GE(dimmed & 0xFFu, 0x7Eu);
    EXPECT_LE(dimmed & 0xFFu, 0x81u);
    EXPECT_EQ(PixelAt(20, 100), WHITE); // outside the board
    EXPECT_EQ(PixelAt(30, 234), RED);   // the item in the bottom bar
    // With the flag off nothing may be drawn, so the white canvas must stay as it is.
    pause_shown = 0;
    SetDrawScreen(canvas);
    DrawBox(0, 0, 320, 240, WHITE & 0xFFFFFFu, TRUE);
    DrawPauseMenu();
    EXPECT_EQ(PixelAt(100, 100), WHITE);
}

} // namespace

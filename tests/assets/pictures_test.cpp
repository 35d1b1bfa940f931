// Every picture the game loads is there, decodes through the kit, is cut exactly as its
// loader cuts it, and is transparent where the game draws something underneath.
#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Sheet {
    const char* path;
    int count, xnum, ynum, w, h;
};

// Each sheet as its load function cuts it.
constexpr Sheet kSheets[] = {
    {"graph/game/glass_change.png", 9, 9, 1, 24, 24},
    {"graph/menu/font_num_001.png", 11, 11, 1, 8, 8},
    {"graph/menu/font_num_002.png", 11, 11, 1, 8, 8},
    {"graph/menu/font_abc_001.png", 64, 16, 4, 8, 8},
    {"graph/menu/font_abc_002.png", 64, 16, 4, 8, 8},
    {"graph/game/glass_chip_01.png", 368, 23, 16, 16, 16},
    {"graph/game/glass_chip_bg.png", 10, 10, 1, 16, 16},
    {"graph/game/mes_game_001.png", 2, 1, 2, 72, 8},
    {"graph/game/efe_stone.png", 10, 10, 1, 16, 16},
    {"graph/game/efe_make.png", 10, 10, 1, 16, 16},
    {"graph/game/efe_punch.png", 2, 2, 1, 16, 16},
    {"graph/game/efe_chip_break_01.png", 8, 8, 1, 16, 16},
    {"graph/game/efe_bomb.png", 9, 9, 1, 64, 64},
    {"graph/game/efe_chip_break_02.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_03.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_04.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_05.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_06.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_07.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_08.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_09.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_10.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_chip_break_11.png", 14, 14, 1, 16, 16},
    {"graph/game/efe_toge.png", 4, 4, 1, 16, 16},
    {"graph/game/efe_jiki_break.png", 9, 9, 1, 64, 64},
    {"graph/game/efe_chip_out.png", 9, 9, 1, 32, 32},
    {"graph/game/efe_jiki_inout.png", 8, 8, 1, 32, 32},
    {"graph/game/efe_undo_01.png", 10, 10, 1, 16, 16},
    {"graph/game/efe_undo_02.png", 10, 10, 1, 16, 16},
    {"graph/game/efe_undo_03.png", 10, 10, 1, 16, 16},
    {"graph/game/efe_undo_04.png", 10, 10, 1, 16, 16},
    {"graph/game/glass_clear_01.png", 72, 4, 18, 8, 40},
    {"graph/game/mes_game_002.png", 6, 1, 6, 120, 8},
    {"graph/game/char_001.png", 144, 12, 12, 16, 16},
    {"graph/game/glass_chip_make.png", 72, 8, 9, 16, 16},
    {"graph/menu/font_stone_001.png", 12, 4, 3, 8, 8},
    {"graph/menu/font_num_003.png", 20, 10, 2, 8, 6},
    {"graph/menu/mes_config_002.png", 17, 1, 17, 96, 8},
    {"graph/menu/mes_config_003.png", 6, 1, 6, 108, 8},
    {"graph/menu/mes_config_004.png", 2, 1, 2, 108, 8},
    {"graph/menu/font_abc_003.png", 16, 16, 1, 16, 8},
    {"graph/menu/bg_end_002.png", 6, 1, 6, 120, 8},
    {"graph/menu/bg_end_003.png", 6, 1, 6, 184, 8},
    {"graph/edit/mes_edit_002.png", 2, 1, 2, 64, 8},
    {"graph/edit/mes_edit_003.png", 2, 1, 2, 72, 8},
    {"graph/edit/mes_edit_004.png", 4, 1, 4, 96, 8},
    {"graph/menu/font_stone_002.png", 3, 3, 1, 8, 8},
    {"graph/edit/mes_name_002.png", 9, 1, 9, 64, 8},
    {"graph/edit/chip_edit_04.png", 32, 16, 2, 16, 16},
    {"graph/edit/mes_edit_005.png", 2, 1, 2, 272, 8},
    {"graph/edit/chip_edit_01.png", 8, 8, 1, 16, 16},
    {"graph/edit/chip_edit_02.png", 2, 2, 1, 16, 16},
};

struct Single {
    const char* path;
    int min_w, min_h; // what its content needs to show
    int max_w, max_h; // the room it has where it is drawn
};

// Each single picture: it must not run off the canvas or into the next item of its screen.
constexpr Single kSingles[] = {
    {"graph/menu/mes_load_001.png", 1, 1, 312, 232},
    {"graph/menu/mes_load_002.png", 1, 1, 312, 16},
    {"graph/menu/mes_load_003.png", 1, 1, 312, 216},
    {"graph/menu/mes_fps.png", 1, 1, 32, 9},
    {"graph/menu/bg_waku.png", 320, 240, 320, 240},
    {"graph/menu/mes_reskey_001.png", 1, 1, 73, 9},
    {"graph/game/glass_chip_bar.png", 272, 10, 272, 10},
    {"graph/menu/bg_title_001.png", 1, 1, 288, 128},
    {"graph/menu/bg_title_002.png", 320, 240, 320, 240},
    {"graph/menu/bg_title_003.png", 320, 240, 320, 240},
    {"graph/menu/mes_title_001.png", 1, 56, 176, 78},
    {"graph/menu/mes_title_002.png", 1, 56, 176, 78},
    {"graph/menu/mes_title_003.png", 1, 1, 32, 10},
    {"graph/menu/mes_title_004.png", 1, 1, 145, 10},
    {"graph/menu/mes_level_01.png", 1, 176, 280, 188},
    {"graph/menu/mes_level_003.png", 1, 1, 48, 20},
    {"graph/menu/mes_level_004.png", 1, 1, 64, 20},
    {"graph/menu/mes_level_005.png", 1, 1, 232, 16},
    {"graph/menu/mes_level_002.png", 1, 1, 240, 16},
    {"graph/menu/mes_config_001.png", 1, 236, 304, 240},
    {"graph/menu/bg_end_001.png", 320, 240, 320, 240},
    {"graph/edit/mes_edit_001.png", 1, 1, 200, 22},
    {"graph/edit/mes_edit_006.png", 1, 1, 298, 9},
    {"graph/edit/mes_edit_009.png", 1, 1, 200, 140},
    {"graph/edit/chip_edit_03.png", 232, 56, 240, 208},
    {"graph/edit/mes_edit_007.png", 76, 20, 240, 208},
    {"graph/edit/mes_edit_008.png", 184, 52, 240, 144},
    {"graph/edit/mes_name_001.png", 216, 68, 236, 144},
};

struct Area {
    const char* path;
    int x, y, w, h;   // in picture pixels
    bool transparent; // false: must be fully opaque
};

// Where the game draws something under or over a picture that has to be seen, and the
// pictures that hide what lies behind them.
constexpr Area kAreas[] = {
    {"graph/game/glass_change.png", 0, 0, 24, 24, true},    // the open wipe tile
    {"graph/game/glass_change.png", 192, 0, 24, 24, false}, // the closed one hides the switch
    {"graph/menu/bg_waku.png", 24, 0, 272, 240, true},      // everything is drawn in there
    {"graph/game/glass_chip_01.png", 0, 0, 16, 16, true},   // the empty cell
    {"graph/game/glass_chip_01.png", 16, 0, 16, 16, true},  // the character's cell
    {"graph/game/char_001.png", 0, 0, 16, 16, true},        // before the warp-in
    {"graph/game/glass_chip_make.png", 0, 0, 16, 16, true}, // slots while chips are made
    {"graph/game/glass_clear_01.png", 0, 0, 8, 40, true},   // pieces before the banner
    {"graph/menu/font_num_001.png", 80, 0, 8, 8, true},     // the blank leading place
    {"graph/menu/font_num_002.png", 80, 0, 8, 8, true},
    {"graph/menu/font_abc_001.png", 104, 16, 8, 8, true}, // the blank glyph
    {"graph/menu/font_abc_002.png", 104, 16, 8, 8, true},
    {"graph/game/mes_game_001.png", 40, 0, 32, 8, true},  // world and stage digits
    {"graph/edit/mes_edit_003.png", 40, 0, 16, 16, true}, // slot numbers
    {"graph/edit/mes_edit_004.png", 72, 0, 8, 32, true},  // clear marks
    {"graph/menu/font_stone_002.png", 0, 0, 8, 8, true},  // no clear mark
    {"graph/edit/chip_edit_04.png", 0, 0, 16, 16, true},  // the empty editor cell
    {"graph/edit/mes_edit_005.png", 0, 0, 8, 16, true},   // menu cursor places
    {"graph/edit/mes_edit_005.png", 48, 0, 8, 16, true},
    {"graph/edit/mes_edit_005.png", 96, 0, 8, 16, true},
    {"graph/edit/mes_edit_005.png", 144, 0, 8, 16, true},
    {"graph/edit/mes_edit_005.png", 192, 0, 8, 16, true},
    {"graph/edit/mes_edit_005.png", 256, 0, 16, 16, true}, // the stone count
    {"graph/edit/mes_edit_006.png", 2, 0, 16, 8, true},    // key pictures
    {"graph/edit/mes_edit_006.png", 50, 0, 16, 8, true},
    {"graph/edit/mes_edit_006.png", 114, 0, 16, 8, true},
    {"graph/edit/mes_edit_006.png", 170, 0, 16, 8, true},
    {"graph/edit/mes_edit_006.png", 264, 0, 8, 8, true},    // the music digit
    {"graph/game/glass_chip_bg.png", 0, 0, 160, 16, false}, // tiles fill their cells
    {"graph/edit/chip_edit_04.png", 0, 16, 144, 16, false}, // the editor's tiles
    {"graph/menu/bg_title_002.png", 0, 0, 320, 240, false},
    {"graph/menu/bg_title_003.png", 0, 0, 320, 240, false},
    {"graph/menu/bg_end_001.png", 0, 0, 320, 240, false},
};

class PicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        ASSERT_EQ(DxLib_Init(), 0);
    }
    void TearDown() override {
        DxLib_End();
        HeadlessReset();
    }
    TempGameDir dir;
};

std::string GamePath(const char* path) {
    return std::string("game_files/") + path;
}

TEST_F(PicturesTest, EverySheetIsExactlyItsCut) {
    for (const Sheet& s : kSheets) {
        SCOPED_TRACE(s.path);
        std::string path = GamePath(s.path);
        std::vector<int> handles(s.count, 0);
        ASSERT_EQ(LoadDivGraph(path.c_str(), s.count, s.xnum, s.ynum, s.w, s.h, handles.data(), 0),
                  0);
        for (int h : handles) EXPECT_GT(h, 0);
        int whole = LoadGraph(path.c_str()), w = 0, h = 0;
        ASSERT_GT(whole, 0);
        ASSERT_EQ(GetGraphSize(whole, &w, &h), 0);
        EXPECT_EQ(w, s.xnum * s.w);
        EXPECT_EQ(h, s.ynum * s.h);
    }
}

TEST_F(PicturesTest, EverySinglePictureFitsWhereItIsDrawn) {
    for (const Single& s : kSingles) {
        SCOPED_TRACE(s.path);
        int handle = LoadGraph(GamePath(s.path).c_str()), w = 0, h = 0;
        ASSERT_GT(handle, 0);
        ASSERT_EQ(GetGraphSize(handle, &w, &h), 0);
        EXPECT_GE(w, s.min_w);
        EXPECT_GE(h, s.min_h);
        EXPECT_LE(w, s.max_w);
        EXPECT_LE(h, s.max_h);
    }
}

TEST_F(PicturesTest, TransparentWhereSomethingShowsThroughAndOpaqueWhereNothingMay) {
    for (const Area& a : kAreas) {
        SCOPED_TRACE(std::string(a.path) + " at " + std::to_string(a.x) + "," +
                     std::to_string(a.y));
        int handle = LoadGraph(GamePath(a.path).c_str());
        ASSERT_GT(handle, 0);
        const uint32_t* px = nullptr;
        int w = 0, h = 0, pitch = 0;
        ASSERT_EQ(KitGraphPixels(handle, &px, &w, &h, &pitch), 0);
        ASSERT_LE(a.x + a.w, w);
        ASSERT_LE(a.y + a.h, h);
        int wrong = 0;
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x) {
                uint32_t alpha = px[y * pitch + x] >> 24;
                wrong += a.transparent ? alpha != 0 : alpha != 255;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Around every object on the board the background tile shows: walls may fill their cells,
// every other kind leaves at least a row's worth of its outer ring open, in every frame.
TEST_F(PicturesTest, BoardObjectsLetTheTileShowAroundThem) {
    int handles[368];
    ASSERT_EQ(LoadDivGraph(GamePath("graph/game/glass_chip_01.png").c_str(), 368, 23, 16, 16, 16,
                           handles, 0),
              0);
    for (int kind = 2; kind <= 15; ++kind) {
        if (kind == 4) continue;
        for (int f = 0; f < 23; ++f) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " frame " + std::to_string(f));
            const uint32_t* px = nullptr;
            int w = 0, h = 0, pitch = 0;
            ASSERT_EQ(KitGraphPixels(handles[(kind - 1) * 23 + f], &px, &w, &h, &pitch), 0);
            auto open = [&](int x, int y) { return (px[y * pitch + x] >> 24) == 0 ? 1 : 0; };
            int ring = 0;
            for (int i = 0; i < 16; ++i) ring += open(i, 0) + open(i, 15);
            for (int i = 1; i < 15; ++i) ring += open(0, i) + open(15, i);
            EXPECT_GE(ring, 16);
        }
    }
}

} // namespace

namespace {

// An effect disappears after its last frame, so that frame must already have faded.
TEST_F(PicturesTest, EveryEffectFadesOutByItsLastFrame) {
    for (const Sheet& s : kSheets) {
        if (std::string(s.path).find("/efe_") == std::string::npos) continue;
        SCOPED_TRACE(s.path);
        std::vector<int> handles(s.count, 0);
        ASSERT_EQ(LoadDivGraph(GamePath(s.path).c_str(), s.count, s.xnum, s.ynum, s.w, s.h,
                               handles.data(), 0),
                  0);
        const uint32_t* px = nullptr;
        int w = 0, h = 0, pitch = 0;
        ASSERT_EQ(KitGraphPixels(handles.back(), &px, &w, &h, &pitch), 0);
        int strong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) strong += (px[y * pitch + x] >> 24) > 128;
        EXPECT_LE(strong * 20, w * h); // at most one pixel in twenty still clearly there
    }
}

} // namespace

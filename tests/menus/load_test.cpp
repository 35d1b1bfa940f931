// The menus' load functions: a missing picture fails the load, the state is reset anyway,
// and with the game's pictures in place every one succeeds.
#include "tests/menus/menu_frames.h"

#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>

namespace {

struct Loader {
    const char* name;
    int32_t (*load)();
};
constexpr Loader LOADERS[] = {
    {"title", LoadTitle},
    {"level select", LoadLevelSelect},
    {"configuration", LoadConfigMenu},
    {"ending", LoadEnding},
};

TEST(MenuLoad, MissingPicturesFailTheFirstLoadButStateIsReset) {
    TempGameDir dir{false};
    MenusLoadPhase();
    title_submenu = 1;
    level_row = 4;
    config_item = 7;
    ending_timer = 300;
    assets_loaded = 0;
    for (const Loader& loader : LOADERS) EXPECT_EQ(loader.load(), -1) << loader.name;
    EXPECT_EQ(title_submenu, 0);
    EXPECT_EQ(level_row, 0);
    EXPECT_EQ(config_item, 0);
    assets_loaded = 1; // a later load phase loads nothing and cannot fail
    for (const Loader& loader : LOADERS) EXPECT_EQ(loader.load(), 0) << loader.name;
    EXPECT_EQ(ending_timer, 0);
}

TEST(MenuLoad, TheGamePicturesLoad) {
    TempGameDir dir;
    if (!dir.exists("game_files/graph/menu/mes_title_001.png")) GTEST_SKIP() << "no game_files";
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0); // the kit loads no picture before it has started
    assets_loaded = 0;
    LoadFonts();
    for (const Loader& loader : LOADERS) EXPECT_EQ(loader.load(), 0) << loader.name;
    EXPECT_GT(title_records[TITLE_BACKGROUND].picture, 0);
    EXPECT_GT(level_count_full, 0);
    EXPECT_GT(config_records[CONFIG_MENU_PICTURE].picture, 0);
    EXPECT_GT(ending_sprites[ENDING_BOTTOM_STRIP].picture, 0);
    // Pad buttons 10 to 12 show pictures of the number sheet, the others letters.
    EXPECT_EQ(pad_key_pictures[10], pad_number_frames[13]);
    EXPECT_EQ(pad_key_pictures[1], glyph_sprites[25]);
    assets_loaded = 1;
    DxLib_End();
}

} // namespace

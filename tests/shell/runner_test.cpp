// The first start as a player sees it, through the headless runner program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "tests/support/game_dir.h"

namespace {

// The result is a std::string because it keeps zero bytes, which most of these words contain, and
// so compares with a whole file.
std::string Words(std::initializer_list<int32_t> words) {
    std::string bytes;
    for (int32_t w : words) {
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<char>((uint32_t(w) >> (8 * i)) & 0xFF));
    }
    return bytes;
}

} // namespace

TEST(Runner, FirstStartAnswerNoLoadingPictureTitleEscapeSavesDefaults) {
    TempGameDir dir;
    // The order of the commands matters: the picture is taken after one frame, while loading is on
    // screen, and six more frames lead to the title before the dump. Escape then leaves through
    // the exit that saves.
    dir.write("start.txt", "answer no\n"
                           "wait 1\n"
                           "shot loading.png\n"
                           "wait 6\n"
                           "dump title.txt\n"
                           "hold ESC for 1\n");
    const std::string command =
        std::string(VITRALUNE_HEADLESS_RUNNER) + " " + dir.path() + " " + dir.file("start.txt");
    // The game runs in a process of its own. The checks below read files it leaves behind, so they
    // make no sense unless it ended with 0.
    ASSERT_EQ(std::system(command.c_str()), 0);

    // A search limited to position 0 is a prefix test, and the newline keeps a number such as 300
    // from matching.
    EXPECT_EQ(dir.read("title.txt").rfind("scene 30\n", 0), 0u);
    // Answering no is not remembered: mode 0 is stored, which makes the next start ask again.
    EXPECT_EQ(dir.read("save_files/screen.dat"), Words({99, 0, 1}));
    std::string progress(212, '\0');
    progress[101] = 1; // only stage 0 unlocked
    progress.replace(208, 4, Words({99}));
    EXPECT_EQ(dir.read("save_files/save.dat"), progress);
    EXPECT_EQ(dir.read("save_files/config.dat"),
              Words({99, 8, 8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0, 102}));

    // The shot is the loading picture at (8, 8) on the black canvas.
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    const int shot = LoadGraph("loading.png");
    const int loading = LoadGraph("game_files/graph/menu/mes_load_001.png");
    const uint32_t *shot_pixels = nullptr, *loading_pixels = nullptr;
    int sw = 0, sh = 0, sp = 0, lw = 0, lh = 0, lp = 0;
    ASSERT_EQ(KitGraphPixels(shot, &shot_pixels, &sw, &sh, &sp), 0);
    ASSERT_EQ(KitGraphPixels(loading, &loading_pixels, &lw, &lh, &lp), 0);
    ASSERT_EQ(sw, 320);
    int compared = 0;
    // Picture pixel (0, 0) lies at (8, 8) in the shot, so the loops stop where the picture would
    // leave the 320 by 240 canvas. Rows advance by the pitch, not by the width.
    for (int y = 0; y < lh && y + 8 < 240; y++) {
        for (int x = 0; x < lw && x + 8 < 320; x++) {
            const uint32_t want = loading_pixels[y * lp + x];
            // Pixels that are not fully opaque are blended with the background or absent, so their
            // colour in the shot differs from the file.
            if ((want >> 24) != 0xFF) continue;
            ASSERT_EQ(shot_pixels[(y + 8) * sp + x + 8] & 0xFFFFFF, want & 0xFFFFFF)
                << x << "," << y;
            compared++;
        }
    }
    // Without this a picture with no opaque pixel would pass with nothing compared.
    EXPECT_GT(compared, 0);
    EXPECT_EQ(shot_pixels[0] & 0xFFFFFF, 0u);
    DxLib_End();
}

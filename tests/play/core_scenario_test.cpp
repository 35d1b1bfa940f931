// Stage 0 through the real game: vitralune-headless from the title to the clear, and the
// pause menu's restart, each checked through the runner's dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "tests/play/core_route.h"
#include "tests/support/game_dir.h"
#include "tests/support/headless_run.h"

namespace {

bool HaveAssets() {
    return std::filesystem::exists(std::string(BuiltGameDir()) +
                                   "/game_files/graph/game/glass_chip_01.png");
}

// From a fresh start through the title and the level select into stage 0, settled.
const char* const enter_stage0 = "answer no\n"
                                 "wait 20\n"
                                 "hold Z for 1\n" // the level select
                                 "wait 3\n"
                                 "hold Z for 1\n" // stage 0, behind the wipe
                                 "wait 120\n";

const char* const stage0_board = "#################\n"
                                 "#################\n"
                                 "#################\n"
                                 "#################\n"
                                 "#############...#\n"
                                 "##...c.c.####..o#\n"
                                 "#...##.#.##...###\n"
                                 "#.P.####..c.#.###\n"
                                 "###########...###\n"
                                 "##########.c.####\n"
                                 "#################\n"
                                 "#################\n"
                                 "#################\n"
                                 "#################\n"
                                 "#################\n";

class Stage0Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveAssets()) GTEST_SKIP() << "game_files not generated";
    }
    TempGameDir dir;
};

TEST_F(Stage0Scenario, AScriptPlaysItFromTheTitleToTheClear) {
    std::string script = enter_stage0;
    script += "dump before.txt\n";
    for (const RouteMove& move : stage0_route) {
        const char* key = move.dx > 0                    ? "RIGHT"
                          : move.dx < 0                  ? "LEFT"
                          : move.button == BUTTON_DECIDE ? "Z"
                                                         : "X";
        script += std::string("hold ") + key + " for " + std::to_string(move.frames) + "\n";
        if (&move != &stage0_route[std::size(stage0_route) - 1]) script += "wait 90\n";
    }
    script += "dump after.txt\nwait 200\ndump title.txt\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");

    const std::string before = dir.read("before.txt");
    EXPECT_EQ(DumpField(before, "scene"), "50");
    EXPECT_EQ(DumpField(before, "play_state"), "9");
    EXPECT_EQ(DumpField(before, "player"), "2 7 facing 1 dying 0 broken 0");
    EXPECT_EQ(DumpField(before, "stones"), "0 1");
    EXPECT_EQ(DumpField(before, "undo"), "0 0");
    EXPECT_EQ(DumpBoard(before), stage0_board);

    const std::string after = dir.read("after.txt");
    EXPECT_EQ(DumpField(after, "play_state"), "22");
    EXPECT_EQ(DumpField(after, "player"), "15 5 facing 1 dying 0 broken 0");
    EXPECT_EQ(DumpField(after, "stones"), "1 1");
    EXPECT_EQ(DumpBoard(after).find('o'), std::string::npos);

    EXPECT_EQ(DumpField(dir.read("title.txt"), "scene"), "30");
    EXPECT_TRUE(dir.exists("save_files/save.dat"));
}

TEST_F(Stage0Scenario, TheRestartReloadsTheSameStage) {
    std::string script = enter_stage0;
    script += "hold Z for 1\nwait 3\nhold Z for 1\nwait 60\n" // a chip made in front
              "dump changed.txt\n"
              "hold C for 1\nwait 3\n" // the pause menu, on its undo item
              "hold RIGHT for 1\nwait 3\nhold RIGHT for 1\nwait 3\n"
              "hold Z for 1\n" // restart
              "wait 120\n"
              "dump restarted.txt\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");
    const std::string changed = dir.read("changed.txt");
    EXPECT_EQ(DumpField(changed, "undo"), "0 1");
    EXPECT_NE(DumpBoard(changed), stage0_board);
    const std::string restarted = dir.read("restarted.txt");
    EXPECT_EQ(DumpField(restarted, "scene"), "50");
    EXPECT_EQ(DumpField(restarted, "play_state"), "9");
    EXPECT_EQ(DumpField(restarted, "undo"), "0 0");
    EXPECT_EQ(DumpBoard(restarted), stage0_board);
}

constexpr uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

// FNV-1a over rows 0 to 229 of a PNG file as the kit decodes it (the bottom bar, where the
// frames-per-second figure follows the frame pacing, is left out); 0 when it cannot be read.
uint64_t ShotHash(const std::string& path) {
    HeadlessReset();
    if (DxLib_Init() != 0) return 0;
    const int32_t picture = LoadGraph(path.c_str());
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    uint64_t hash = 0;
    if (picture != -1 && KitGraphPixels(picture, &pixels, &width, &height, &pitch) == 0) {
        hash = FNV_OFFSET;
        for (int y = 0; y < height && y < 230; y++)
            for (int x = 0; x < width; x++) hash = (hash ^ pixels[y * pitch + x]) * FNV_PRIME;
    }
    DxLib_End();
    HeadlessReset();
    return hash;
}

// FNV-1a over the bytes of every generated picture, in name order.
uint64_t PicturesHash() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(BuiltGameDir()) + "/game_files/graph"))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    uint64_t hash = FNV_OFFSET;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        for (char c; in.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * FNV_PRIME;
    }
    return hash;
}

// The play screen of stage 0 right after its start (board, character, HUD, bars and frame),
// looked at and kept as a hash. It belongs to the pictures it was taken with: when they
// change, look at the new shot (the test says where it kept it) and keep both hashes.
constexpr uint64_t REFERENCE_PICTURES = 0x0adc3015a3416e33ull;
constexpr uint64_t REFERENCE_SHOT = 0xf30f054be79284d5ull;

TEST_F(Stage0Scenario, ThePlayScreenMatchesItsReferenceShot) {
    std::string script = enter_stage0;
    script += "shot reference.png\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");
    const uint64_t pictures = PicturesHash();
    const uint64_t shot = ShotHash(dir.file("reference.png"));
    // Pictures that changed elsewhere leave the shot as it was; only a changed shot with the
    // same pictures is a fault.
    if (shot != REFERENCE_SHOT && pictures != REFERENCE_PICTURES) {
        const std::string kept = std::string(BuiltGameDir()) + "/../stage0_reference.png";
        std::error_code ec;
        std::filesystem::copy_file(dir.file("reference.png"), kept,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        GTEST_SKIP() << std::hex << "the pictures changed (0x" << pictures << "); look at " << kept
                     << ", shot 0x" << shot;
    }
    EXPECT_EQ(shot, REFERENCE_SHOT) << std::hex << "0x" << shot;
}

} // namespace

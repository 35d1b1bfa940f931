// The play screen of stage 0 as a player first sees it, reached through the title and the
// level select.
#include "tests/scenarios/scenario.h"

#include <cstdio>
#include <filesystem>

namespace {

// The settled start of stage 0, pixel for pixel, as drawn with the pictures it was looked
// at with. While game_files/ holds other pictures the hash cannot be compared, and the test
// says so and keeps the new shot beside the build for a look; the checks of its parts below
// run whatever the pictures.
constexpr uint64_t STAGE0_PICTURES_HASH = 8551092980213278105ull;
constexpr uint64_t STAGE0_PLAY_SCREEN_HASH = 18061858571205312758ull;

using PlayScreenScenario = ScenarioTest;

TEST_F(PlayScreenScenario, Stage0ThroughTheMenusShowsBoardHudAndFrame) {
    std::string script = "answer no\nwait 20\nshot title.png\n" + Press("Z", 3) +
                         "shot level.png\n" + StartStageFromLevelSelect(0) +
                         "shot play.png\ndump play.txt\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");

    std::string dump = dir.read("play.txt");
    EXPECT_EQ(DumpField(dump, "scene"), "50");
    EXPECT_EQ(DumpField(dump, "play_state"), "9");
    EXPECT_EQ(DumpField(dump, "player"), "2 7 facing 1 dying 0 broken 0");
    EXPECT_EQ(DumpField(dump, "stones"), "0 1");
    EXPECT_EQ(DumpField(dump, "undo"), "0 0"); // the settled start is the first entry
    EXPECT_EQ(DumpBoard(dump), STAGE0_BOARD);

    Shot title = ReadShot(dir.file("title.png")), level = ReadShot(dir.file("level.png")),
         play = ReadShot(dir.file("play.png"));
    ASSERT_EQ(play.width, 320);
    ASSERT_EQ(play.height, 240);
    // Pictures changed elsewhere leave the shot as it was; only a changed shot with the same
    // pictures is a fault.
    uint64_t pictures = PicturesHash(dir);
    if (pictures == STAGE0_PICTURES_HASH || ShotHash(play) == STAGE0_PLAY_SCREEN_HASH) {
        EXPECT_EQ(ShotHash(play), STAGE0_PLAY_SCREEN_HASH) << "play.png";
    } else {
        std::string kept = std::string(BuiltGameDir()) + "/../stage0_play_screen.png";
        std::error_code ec;
        std::filesystem::copy_file(dir.file("play.png"), kept,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        std::printf("The pictures changed (%llu): look at %s, shot %llu\n",
                    static_cast<unsigned long long>(pictures), kept.c_str(),
                    static_cast<unsigned long long>(ShotHash(play)));
    }

    // The decorative frame lies over the sides of every screen alike.
    EXPECT_EQ(RegionHash(play, 0, 0, 24, 240), RegionHash(title, 0, 0, 24, 240));
    EXPECT_EQ(RegionHash(play, 296, 0, 24, 240), RegionHash(level, 296, 0, 24, 240));
    // Between them lies the board, not the menu that started it.
    EXPECT_NE(RegionHash(play, 24, 10, 272, 220), RegionHash(level, 24, 10, 272, 220));
    // Every wall cell of the same background tile looks alike: (1, 1) and (15, 13).
    EXPECT_EQ(RegionHash(play, 24 + 16, 16, 16, 16),
              RegionHash(play, 24 + 16 * 15, 16 * 13, 16, 16));
    // The stone's cell differs from an empty one: (15, 5) and (14, 5).
    EXPECT_NE(RegionHash(play, 24 + 16 * 15, 80, 16, 16),
              RegionHash(play, 24 + 16 * 14, 80, 16, 16));
    // The HUD's world and stage digits (1 - 1) at x 73 and 89 on the top bar: the same glyph
    // over a starry bar, so only their bright strokes are compared.
    EXPECT_EQ(BrightMask(play, 73, 1), BrightMask(play, 89, 1));
    EXPECT_NE(BrightMask(play, 73, 1), BrightMask(play, 81, 1)); // the separator between
    EXPECT_NE(BrightMask(play, 73, 1), 0u);
}

} // namespace

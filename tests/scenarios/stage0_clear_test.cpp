// Stage 0 played from its start to its clear by keys alone, each move checked in a dump, then
// the road back: the clear recorded, stages 1 to 8 opened in the level select and in save.dat.
#include "tests/scenarios/scenario.h"
#include "tests/stages/stage_script.h"
#include "tests/stages/stage_solutions.h"

#include <cstdio>

namespace {

struct RouteStep {
    const char* key;    // held for one frame; the move runs on by itself
    const char* player; // the dump's player line once the board is still again
    const char* undo;   // undo_position and undo_oldest: which moves stored an entry
};

// The way up to the stone at (15, 5): chips as steps, the ledge's chips punched out of the
// way, a bar and a chip stacked in the shaft at column 13 so that its top can be stood on.
constexpr RouteStep stage0_route[] = {
    {"Z", "2 7 facing 1 dying 0 broken 0", "0 0"},      // aim at (3, 7)
    {"Z", "2 7 facing 1 dying 0 broken 0", "0 1"},      // a chip made there
    {"RIGHT", "3 6 facing 1 dying 0 broken 0", "0 1"},  // climbed onto it: nothing falls
    {"RIGHT", "4 5 facing 1 dying 0 broken 0", "0 1"},  // up onto the wall
    {"X", "4 5 facing 1 dying 0 broken 0", "0 2"},      // (5, 5) slides one cell and drops
    {"RIGHT", "5 5 facing 1 dying 0 broken 0", "0 2"},  //
    {"RIGHT", "6 5 facing 1 dying 0 broken 0", "0 2"},  // standing on the dropped chip
    {"X", "6 5 facing 1 dying 0 broken 0", "0 3"},      // (7, 5) falls two rows and breaks
    {"RIGHT", "7 5 facing 1 dying 0 broken 0", "0 3"},  //
    {"RIGHT", "8 7 facing 1 dying 0 broken 0", "0 4"},  // off the ledge, down two rows
    {"RIGHT", "9 7 facing 1 dying 0 broken 0", "0 4"},  //
    {"X", "9 7 facing 1 dying 0 broken 0", "0 5"},      // (10, 7) into the pit at (11, 8)
    {"RIGHT", "10 7 facing 1 dying 0 broken 0", "0 5"}, //
    {"RIGHT", "11 7 facing 1 dying 0 broken 0", "0 5"}, // on the chip in the pit
    {"RIGHT", "12 6 facing 1 dying 0 broken 0", "0 5"}, // up beside the shaft
    {"RIGHT", "13 8 facing 1 dying 0 broken 0", "0 6"}, // down the shaft
    {"LEFT", "13 8 facing -1 dying 0 broken 0", "0 6"}, // a turn
    {"LEFT", "12 9 facing -1 dying 0 broken 0", "0 7"}, // into the hole beside the chip
    {"X", "12 9 facing -1 dying 0 broken 0", "0 8"},    // the pit's chips shifted and dropped
    {"LEFT", "11 8 facing -1 dying 0 broken 0", "0 8"}, // climbed onto them
    {"RIGHT", "11 8 facing 1 dying 0 broken 0", "0 8"}, //
    {"Z", "11 8 facing 1 dying 0 broken 0", "0 8"},     // aim
    {"RIGHT", "11 8 facing 1 dying 0 broken 0", "0 8"}, // two cells chosen
    {"Z", "11 8 facing 1 dying 0 broken 0", "0 9"},     // a bar over the shaft's floor
    {"LEFT", "11 8 facing -1 dying 0 broken 0", "0 9"}, //
    {"LEFT", "10 7 facing -1 dying 0 broken 0", "0 9"}, // out of the pit
    {"RIGHT", "10 7 facing 1 dying 0 broken 0", "0 9"}, //
    {"Z", "10 7 facing 1 dying 0 broken 0", "0 9"},     //
    {"Z", "10 7 facing 1 dying 0 broken 0", "0 10"},    // a chip dropped into the pit
    {"RIGHT", "11 7 facing 1 dying 0 broken 0", "0 10"},
    {"RIGHT", "12 6 facing 1 dying 0 broken 0", "0 10"},
    {"Z", "12 6 facing 1 dying 0 broken 0", "0 10"},
    {"Z", "12 6 facing 1 dying 0 broken 0", "0 11"},     // a chip onto the bar, one row
    {"RIGHT", "13 6 facing 1 dying 0 broken 0", "0 11"}, // over the shaft, on that chip
    {"RIGHT", "14 5 facing 1 dying 0 broken 0", "0 11"}, // up beside the stone
};

std::string StepDump(size_t step) {
    char name[32];
    std::snprintf(name, sizeof name, "step_%02zu.txt", step);
    return name;
}

using Stage0ClearScenario = ScenarioTest;

TEST_F(Stage0ClearScenario, PlayedToItsClearAndRecorded) {
    std::string script = OpenLevelSelect() + "shot level_before.png\n" +
                         StartStageFromLevelSelect(0) + "dump start.txt\n";
    for (size_t i = 0; i < std::size(stage0_route); i++) {
        // 60 frames outlast the longest move here: a punch, its slide, a fall and a break.
        script += Press(stage0_route[i].key, 60) + "dump " + StepDump(i) + "\n";
    }
    // The last walk ends on the stone in its tenth frame, which flashes white.
    script += Press("RIGHT", 9) + "shot flash.png\n" + "wait 1\nshot after_flash.png\n" +
              "wait 40\ndump clear.txt\n" + "wait 200\ndump back.txt\nshot level_after.png\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");

    std::string start = dir.read("start.txt");
    EXPECT_EQ(DumpField(start, "player"), "2 7 facing 1 dying 0 broken 0");
    EXPECT_EQ(DumpBoard(start), STAGE0_BOARD);
    for (size_t i = 0; i < std::size(stage0_route); i++) {
        std::string dump = dir.read(StepDump(i));
        EXPECT_EQ(DumpField(dump, "scene"), "50") << "step " << i;
        EXPECT_EQ(DumpField(dump, "player"), stage0_route[i].player) << "step " << i;
        EXPECT_EQ(DumpField(dump, "undo"), stage0_route[i].undo) << "step " << i;
        EXPECT_EQ(DumpField(dump, "stones"), "0 1") << "step " << i;
    }
    EXPECT_EQ(DumpBoard(dir.read(StepDump(std::size(stage0_route) - 1))), "#################\n"
                                                                          "#################\n"
                                                                          "#################\n"
                                                                          "#################\n"
                                                                          "#############...#\n"
                                                                          "##.......####.Po#\n"
                                                                          "#...##c#.##...###\n"
                                                                          "#..c####....#c###\n"
                                                                          "###########c[]###\n"
                                                                          "##########cc.####\n"
                                                                          "#################\n"
                                                                          "#################\n"
                                                                          "#################\n"
                                                                          "#################\n"
                                                                          "#################\n");

    // The flash covers the board for one frame, under the decorative frame.
    Shot flash = ReadShot(dir.file("flash.png")), after = ReadShot(dir.file("after_flash.png"));
    EXPECT_EQ(PixelAt(flash, 160, 120), 0xffffffu);
    EXPECT_EQ(PixelAt(flash, 24, 10), 0xffffffu);
    EXPECT_EQ(PixelAt(flash, 295, 229), 0xffffffu);
    EXPECT_NE(PixelAt(flash, 10, 120), 0xffffffu);
    EXPECT_EQ(RegionHash(flash, 0, 0, 24, 240), RegionHash(after, 0, 0, 24, 240));
    EXPECT_NE(PixelAt(after, 160, 120), 0xffffffu);

    std::string clear = dir.read("clear.txt");
    EXPECT_EQ(DumpField(clear, "play_state"), "22");
    EXPECT_EQ(DumpField(clear, "player"), "15 5 facing 1 dying 0 broken 0");
    EXPECT_EQ(DumpField(clear, "stones"), "1 1");

    // Back in the title scene, whose open submenu is still the level select.
    EXPECT_EQ(DumpField(dir.read("back.txt"), "scene"), "30");
    Shot before = ReadShot(dir.file("level_before.png"));
    Shot level = ReadShot(dir.file("level_after.png"));
    ASSERT_EQ(level.width, 320);
    EXPECT_EQ(RegionHash(level, 88, 16, 144, 8), RegionHash(before, 88, 16, 144, 8)); // heading
    auto cell = [](const Shot& shot, int32_t stage) {
        return RegionHash(shot, 16 * (stage % 10 + 7), 16 * (stage / 10) + 40, 8, 8);
    };
    for (int32_t stage = 1; stage <= 8; stage++) {
        EXPECT_NE(cell(level, stage), cell(before, stage)) << "stage " << stage << " opened";
    }
    for (int32_t stage : {9, 10, 19, 99}) {
        EXPECT_EQ(cell(level, stage), cell(before, stage)) << "stage " << stage << " locked";
    }
    EXPECT_NE(RegionHash(level, 256, 220, 8, 8), RegionHash(before, 256, 220, 8, 8)); // 0 -> 1

    std::string save = dir.read("save_files/save.dat");
    EXPECT_EQ(save, ProgressImage({0}, {1, 2, 3, 4, 5, 6, 7, 8}, 0));
}

} // namespace

namespace {

// The tenth stage of the first world opens the first stage of worlds 1 to 8 and the user
// maps, and the title menu offers them at once.
TEST_F(Stage0ClearScenario, Stage9OpensTheWorldsAndTheUserMaps) {
    dir.write("save_files/save.dat", ProgressImageThrough(8, 9, 0));
    std::string script = "answer no\nwait 20\nshot title_before.png\n" + Press("Z", 3) +
                         StartStageFromLevelSelect(9) + "dump start.txt\n" +
                         // The stage's recorded way to its clear, and the wipe back.
                         SolutionScript(9, stage_solutions[9]) + "wait 200\ndump back.txt\n" +
                         // The back row, then the title menu's user-map item.
                         Press("UP", 3) + Press("Z", 3) + "shot title_after.png\n" +
                         Press("DOWN", 3) + Press("Z", 3) + "shot maps.png\ndump maps.txt\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");

    EXPECT_EQ(DumpField(dir.read("start.txt"), "player"), StartDumpPlayer(9));
    EXPECT_EQ(DumpField(dir.read("back.txt"), "scene"), "30");
    const std::string stones = std::to_string(StoneCount(9));
    EXPECT_EQ(DumpField(dir.read("back.txt"), "stones"), stones + " " + stones);

    Shot before = ReadShot(dir.file("title_before.png")),
         after = ReadShot(dir.file("title_after.png"));
    Shot maps = ReadShot(dir.file("maps.png"));
    ASSERT_EQ(maps.width, 320);
    // The title itself is unchanged but for its item labels, now with the user maps usable.
    EXPECT_EQ(RegionHash(after, 0, 0, 320, 150), RegionHash(before, 0, 0, 320, 150));
    EXPECT_NE(RegionHash(after, 144, 152, 128, 64), RegionHash(before, 144, 152, 128, 64));
    // The user-map item now opens its menu.
    EXPECT_EQ(DumpField(dir.read("maps.txt"), "scene"), "30");
    EXPECT_NE(RegionHash(maps, 24, 0, 272, 150), RegionHash(after, 24, 0, 272, 150));

    std::string expected =
        ProgressImage({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20, 30, 40, 50, 60, 70, 80}, 1);
    EXPECT_EQ(dir.read("save_files/save.dat"), expected); // not stage 90
}

} // namespace

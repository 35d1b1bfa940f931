// The last stage: stage 99 cleared leads to the ending, on a first clear and on a later one
// alike, and the ending returns to the title scene, which shows the level select.
#include "tests/scenarios/scenario.h"
#include "tests/stages/stage_script.h"
#include "tests/stages/stage_solutions.h"

namespace {

struct EndingCase {
    const char* name;
    int32_t cleared_through; // stages 0 to this one cleared in save.dat; every stage open
};

const EndingCase ending_cases[] = {
    {"first clear of stage 99", 98},
    {"stage 99 cleared again", 99},
};

using EndingScenario = ScenarioTest;

TEST_F(EndingScenario, Stage99LeadsToTheEndingAndBackToTheLevelSelect) {
    // A fresh level select, its cursor on stage 0, to tell the level select by.
    ASSERT_EQ(RunHeadless(dir, OpenLevelSelect() + "shot level.png\n"), 0);
    Shot level = ReadShot(dir.file("level.png"));
    for (const EndingCase& c : ending_cases) {
        SCOPED_TRACE(c.name);
        TempGameDir run;
        run.write("save_files/save.dat", ProgressImageThrough(c.cleared_through, 99, 1));
        // The stage's recorded way, whose last move is followed by the clear (122 frames
        // for the character's warp-out) and the 40-frame wipe into the ending.
        const std::string way = SolutionScript(99, stage_solutions[99]);
        std::string script =
            OpenLevelSelect() + StartStageFromLevelSelect(99) + "dump start.txt\n" +
            "shot start.png\n" + way + "dump ending.txt\nshot ending.png\n" +
            // The ending cannot be left before its 500th frame, even with decide held;
            // decide is let go during the wipe out, before the level select could read it.
            "hold Z for 250\ndump still.txt\n" + "hold Z for 240\nwait 120\ndump title.txt\n" +
            "shot title.png\n";
        ASSERT_EQ(RunHeadless(run, script, "mix.wav"), 0) << run.read("runner.log");

        std::string start = run.read("start.txt");
        EXPECT_EQ(DumpField(start, "scene"), "50");
        const std::string stones = std::to_string(StoneCount(99));
        EXPECT_EQ(DumpField(start, "player"), StartDumpPlayer(99));
        EXPECT_EQ(DumpField(start, "stones"), "0 " + stones);
        // The HUD reads 10 - 10, one place further right than worlds 1 to 9.
        Shot stage = ReadShot(run.file("start.png"));
        EXPECT_EQ(BrightMask(stage, 73, 1), BrightMask(stage, 97, 1));  // 1
        EXPECT_EQ(BrightMask(stage, 81, 1), BrightMask(stage, 105, 1)); // 0
        EXPECT_NE(BrightMask(stage, 73, 1), BrightMask(stage, 81, 1));
        EXPECT_NE(BrightMask(stage, 89, 1), BrightMask(stage, 81, 1)); // -
        EXPECT_EQ(DumpField(run.read("ending.txt"), "scene"), "90");
        EXPECT_EQ(DumpField(run.read("ending.txt"), "stones"), stones + " " + stones);
        EXPECT_EQ(DumpField(run.read("still.txt"), "scene"), "90");
        EXPECT_EQ(DumpField(run.read("title.txt"), "scene"), "30");

        // The ending's picture fills the screen between the frame's sides.
        Shot ending = ReadShot(run.file("ending.png"));
        Shot title = ReadShot(run.file("title.png"));
        ASSERT_EQ(ending.width, 320);
        EXPECT_EQ(RegionHash(ending, 0, 0, 24, 240), RegionHash(stage, 0, 0, 24, 240));
        EXPECT_NE(RegionHash(ending, 24, 10, 272, 218), RegionHash(stage, 24, 10, 272, 218));
        // Back in the level select: its heading, and its cursor mark beside stage 99.
        EXPECT_NE(RegionHash(title, 24, 10, 272, 218), RegionHash(ending, 24, 10, 272, 218));
        EXPECT_EQ(RegionHash(title, 88, 16, 144, 8), RegionHash(level, 88, 16, 144, 8));
        EXPECT_NE(RegionHash(title, 248, 184, 8, 8), RegionHash(level, 248, 184, 8, 8));

        // The ending's music plays from its start; back in the level select all is silent.
        // (The script's frames: the ending is shown by frame 154 + the way's frames, the
        // title some 520 frames later.)
        const int32_t shown = 154 + ScriptFrames(way);
        EXPECT_GT(AudioPeak(run, "mix.wav", shown + 6, shown + 46), 0);
        EXPECT_EQ(AudioPeak(run, "mix.wav", shown + 556, shown + 606), 0);

        // Every stage now cleared, counted 100; the rest of the record as it was.
        EXPECT_EQ(run.read("save_files/save.dat"), ProgressImageThrough(99, 99, 1));
    }
}

} // namespace

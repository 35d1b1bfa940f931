// The pause menu's way out of a stage: its restart reloads the stage being played, not the
// first one, and its quit returns to the level select, which still stands on that stage.
#include "tests/scenarios/scenario.h"
#include "tests/stages/stage_script.h"
#include "tests/stages/stage_solutions.h"

namespace {

// Stage 5 (world 1, stage 6) once stage 0 has opened it: a chip on the floor ahead, which
// a walk and a punch send sliding.
constexpr int32_t STAGE = 5;

class PauseMenuScenario : public ScenarioTest {
  protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        dir.write("save_files/save.dat", ProgressImage({0}, {1, 2, 3, 4, 5, 6, 7, 8}, 0));
    }
    // Into stage 5, then two walks and a punch that breaks the chip against the stone: a
    // board that differs from the start, with a stored entry.
    std::string PlayStage5Changed() {
        return OpenLevelSelect() + StartStageFromLevelSelect(STAGE) +
               "dump start.txt\nshot start.png\n" + Press("RIGHT", 30) + Press("RIGHT", 30) +
               Press("X", 120) + "dump changed.txt\n" + Press("C", 3) + "dump paused.txt\n";
    }
};

TEST_F(PauseMenuScenario, RestartReloadsTheStageThatWasPlaying) {
    std::string script = PlayStage5Changed() + Press("RIGHT", 3) + Press("RIGHT", 3) +
                         "shot restart_item.png\n" + Press("Z", 10) + "dump closing.txt\n" +
                         "wait 110\ndump restarted.txt\nshot restarted.png\n";
    ASSERT_EQ(RunHeadless(dir, script, "mix.wav"), 0) << dir.read("runner.log");

    std::string start = dir.read("start.txt"), changed = dir.read("changed.txt");
    EXPECT_EQ(DumpField(start, "player"), StartDumpPlayer(STAGE));
    EXPECT_NE(DumpBoard(start), STAGE0_BOARD);
    EXPECT_NE(DumpBoard(changed), DumpBoard(start));
    EXPECT_EQ(DumpField(changed, "undo"), "0 1");
    EXPECT_EQ(DumpField(dir.read("paused.txt"), "play_state"), "31");

    // While the tiles close, the old board is still the one shown.
    std::string closing = dir.read("closing.txt");
    EXPECT_EQ(DumpField(closing, "scene"), "40");
    EXPECT_EQ(DumpBoard(closing), DumpBoard(changed));

    std::string restarted = dir.read("restarted.txt");
    EXPECT_EQ(DumpField(restarted, "scene"), "50");
    EXPECT_EQ(DumpField(restarted, "play_state"), "9");
    EXPECT_EQ(DumpField(restarted, "player"), StartDumpPlayer(STAGE));
    EXPECT_EQ(DumpField(restarted, "stones"), "0 " + std::to_string(StoneCount(STAGE)));
    EXPECT_EQ(DumpField(restarted, "undo"), "0 0"); // a fresh history
    EXPECT_EQ(DumpBoard(restarted), DumpBoard(start));
    // The HUD names the same stage as before, over the same bar.
    Shot before = ReadShot(dir.file("start.png")), after = ReadShot(dir.file("restarted.png"));
    EXPECT_EQ(RegionHash(after, 24, 0, 100, 10), RegionHash(before, 24, 0, 100, 10));
    // The restart is decided in frame 356 of the script: the music stops there; once the
    // decide sound has faded, nothing is heard until the warp-in's sound 41 frames later,
    // and the stage's music is back after the warp-in.
    EXPECT_EQ(AudioPeak(dir, "mix.wav", 356 + 22, 356 + 38), 0);
    EXPECT_GT(AudioPeak(dir, "mix.wav", 356 + 80, 356 + 110), 0);
    // The menu's restart item shows in the bottom bar, over the dimmed board.
    Shot item = ReadShot(dir.file("restart_item.png"));
    EXPECT_NE(RegionHash(item, 23, 231, 120, 8), RegionHash(before, 23, 231, 120, 8));
    EXPECT_NE(PixelAt(item, 24 + 16 * 5, 16 * 5), PixelAt(before, 24 + 16 * 5, 16 * 5));
}

TEST_F(PauseMenuScenario, QuitReturnsToTheLevelSelectOnTheSameStage) {
    std::string script = PlayStage5Changed() + Press("RIGHT", 3) + Press("RIGHT", 3) +
                         Press("RIGHT", 3) + "shot quit_item.png\n" + Press("Z", 9) +
                         "shot closing.png\n" + "wait 50\ndump quit.txt\nshot quit.png\n" +
                         Press("Z", 120) + "dump again.txt\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");

    // Nine frames into the wipe its tiles have reached column 8 (x 208 to 231); beyond them
    // the paused board is still drawn, dimmed by the box.
    Shot item = ReadShot(dir.file("quit_item.png")), closing = ReadShot(dir.file("closing.png"));
    ASSERT_EQ(closing.width, 320);
    EXPECT_EQ(RegionHash(closing, 264, 16, 32, 200), RegionHash(item, 264, 16, 32, 200));
    EXPECT_NE(RegionHash(closing, 24, 16, 32, 200), RegionHash(item, 24, 16, 32, 200));

    std::string quit = dir.read("quit.txt");
    EXPECT_EQ(DumpField(quit, "scene"), "30");
    EXPECT_EQ(DumpField(quit, "play_state"), "0"); // play reset for the next stage
    // A decide there starts stage 5 again: the level select runs, its cursor where it was.
    std::string again = dir.read("again.txt");
    EXPECT_EQ(DumpField(again, "scene"), "50");
    EXPECT_EQ(DumpBoard(again), DumpBoard(dir.read("start.txt")));
    EXPECT_EQ(DumpField(again, "undo"), "0 0");
    // Nothing was cleared, so the progress is the one the test started with.
    EXPECT_EQ(dir.read("save_files/save.dat"), ProgressImage({0}, {1, 2, 3, 4, 5, 6, 7, 8}, 0));
}

} // namespace

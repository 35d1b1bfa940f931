// From a fresh folder to the title and out again, as a player would.
#include "tests/scenarios/scenario.h"

#include <gtest/gtest.h>

using StartScenario = ScenarioTest;

TEST_F(StartScenario, FreshStartReachesTitleAndEscapeSavesDefaults) {
    int code = RunHeadless(dir, "answer no\n"
                                "dump start.txt\n" // before the first frame
                                "wait 1\n"
                                "shot loading.png\n"
                                "dump loading.txt\n"
                                "wait 7\n"
                                "shot title.png\n"
                                "dump title.txt\n"
                                "hold ESC for 1\n");
    ASSERT_EQ(code, 0) << dir.read("runner.log");
    // The load phase, scene 20, lasts six frames: the dump after frame 1 still shows it, the one
    // after 1 + 7 = 8 frames shows the title.
    EXPECT_EQ(DumpField(dir.read("loading.txt"), "scene"), "20");
    EXPECT_EQ(DumpField(dir.read("title.txt"), "scene"), "30");

    std::string screen = dir.read("save_files/screen.dat");
    // Checked with ASSERT because the reads below take 4-byte words at offsets up to 8, which need
    // all 12 bytes.
    ASSERT_EQ(screen.size(), 12u);
    EXPECT_EQ(WordAt(screen, 0), 99);
    EXPECT_EQ(WordAt(screen, 4), 0); // asked again at the next start
    EXPECT_EQ(WordAt(screen, 8), 1); // the 640 by 480 window of the answer No

    std::string save = dir.read("save_files/save.dat");
    ASSERT_EQ(save.size(), 212u);
    // Here the mark 99 is the last word, at 212 - 4 = 208; the other two files begin with it.
    EXPECT_EQ(WordAt(save, 208), 99);
    std::string config = dir.read("save_files/config.dat");
    ASSERT_EQ(config.size(), 44u);
    EXPECT_EQ(WordAt(config, 0), 99);
    EXPECT_FALSE(dir.exists("save_files/screen.dat.tmp"));
}

TEST_F(StartScenario, SameScriptGivesSameFilesEveryRun) {
    std::string script = "wait 12\nhold DOWN for 3\nwait 4\nshot a.png\ndump a.txt\n";
    // Each run has its own folder, so the second can't start from files the first one saved.
    TempGameDir first;
    ASSERT_EQ(RunHeadless(first, script), 0);
    std::string shot = first.read("a.png"), dump = first.read("a.txt");
    TempGameDir second;
    ASSERT_EQ(RunHeadless(second, script), 0);
    // Two empty strings would also compare equal below.
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(shot, second.read("a.png"));
    EXPECT_EQ(dump, second.read("a.txt"));
    EXPECT_EQ(first.read("save_files/config.dat"), second.read("save_files/config.dat"));
}

TEST(StartScenarioScript, BadScriptIsRefusedWithExitTwo) {
    TempGameDir dir;
    EXPECT_EQ(RunHeadless(dir, "wait 2\nhold NOSUCHKEY for 1\n"), 2);
    EXPECT_NE(dir.read("runner.log").find("line 2"), std::string::npos);
    EXPECT_FALSE(dir.exists("save_files/save.dat")); // the game never started
}

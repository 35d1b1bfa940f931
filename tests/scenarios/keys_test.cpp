// A game button moved to another key in the configuration menu: play answers the new key
// only, the play screen names it, and config.dat keeps it.
#include "tests/scenarios/scenario.h"

namespace {

using KeysScenario = ScenarioTest;

TEST_F(KeysScenario, PauseMovedToQDrivesPlayAndShowsInTheHud) {
    std::string script =
        "answer no\nwait 20\n" + Press("DOWN", 2) + Press("DOWN", 2) +
        Press("Z", 3) +                                                    // the configuration menu
        Press("DOWN", 2) + Press("DOWN", 2) +                              // its pause row
        Press("Q", 3) + "shot settings.png\n" +                            // captured
        Press("UP", 2) + Press("UP", 2) + Press("UP", 2) + Press("Z", 3) + // save and close
        Press("Z", 3) + StartStageFromLevelSelect(0) + "shot play.png\n" + Press("C", 3) +
        "dump old_key.txt\n" + Press("Q", 3) + "dump new_key.txt\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");

    EXPECT_EQ(DumpField(dir.read("old_key.txt"), "play_state"), "9");
    EXPECT_EQ(DumpField(dir.read("new_key.txt"), "play_state"), "31");

    // The HUD's key picture at (287, 1) is the Q that the menu shows on the pause row.
    Shot settings = ReadShot(dir.file("settings.png")), play = ReadShot(dir.file("play.png"));
    EXPECT_NE(BrightMask(play, 287, 1), 0u);
    EXPECT_EQ(BrightMask(play, 287, 1), BrightMask(settings, 264, 60));

    std::string config = dir.read("save_files/config.dat");
    ASSERT_EQ(config.size(), 44u);
    const int32_t masks[] = {0x10, 0x20, 0x400, 0x80, 0x100, 0x200}; // Q is pad bit 0x400
    for (int32_t button = 0; button < 6; button++) {
        EXPECT_EQ(WordAt(config, 12 + 4 * button), masks[button]) << "button " << button;
    }
}

} // namespace

// Undo and redo on stage 0, by their own keys and through the pause menu: an undo takes back
// the stored chip and the unstored climb after it, a redo brings the stored state back.
#include "tests/scenarios/scenario.h"

#include <vector>

namespace {

struct UndoWay {
    const char* name;
    std::vector<const char*> undo; // keys pressed in turn, each with a short rest after
    std::vector<const char*> redo;
};

const UndoWay undo_ways[] = {
    {"keys", {"S"}, {"D"}},
    // The menu opens on its undo item and stays open after undo and redo; C closes it.
    {"pause menu", {"C", "Z", "C"}, {"C", "RIGHT", "Z", "C"}},
};

// Stage 0 after its first move: a chip made in front of the character.
constexpr const char* WITH_CHIP = "#################\n"
                                  "#################\n"
                                  "#################\n"
                                  "#################\n"
                                  "#############...#\n"
                                  "##...c.c.####..o#\n"
                                  "#...##.#.##...###\n"
                                  "#.Pc####..c.#.###\n"
                                  "###########...###\n"
                                  "##########.c.####\n"
                                  "#################\n"
                                  "#################\n"
                                  "#################\n"
                                  "#################\n"
                                  "#################\n";

std::string Keys(const std::vector<const char*>& keys) {
    std::string script;
    for (const char* key : keys) script += Press(key, 4);
    return script;
}

using UndoScenario = ScenarioTest;

TEST_F(UndoScenario, UndoAndRedoRestoreStoredBoards) {
    for (const UndoWay& way : undo_ways) {
        SCOPED_TRACE(way.name);
        TempGameDir run;
        std::string script = OpenLevelSelect() + StartStageFromLevelSelect(0) + Press("Z", 4) +
                             Press("Z", 40) + "dump made.txt\n" + Press("RIGHT", 40) +
                             "dump climbed.txt\n" + Keys(way.undo) + "dump undone.txt\n" +
                             Keys(way.undo) + "dump refused.txt\n" + Keys(way.redo) +
                             "dump redone.txt\n" + Keys(way.redo) + "dump redo_refused.txt\n";
        ASSERT_EQ(RunHeadless(run, script), 0) << run.read("runner.log");

        std::string made = run.read("made.txt"), climbed = run.read("climbed.txt");
        EXPECT_EQ(DumpBoard(made), WITH_CHIP);
        EXPECT_EQ(DumpField(made, "undo"), "0 1");
        EXPECT_EQ(DumpField(climbed, "player"), "3 6 facing 1 dying 0 broken 0");
        EXPECT_EQ(DumpField(climbed, "undo"), "0 1"); // a climb onto solid ground stores nothing

        // One undo goes back to the settled start, taking the unstored climb with it.
        std::string undone = run.read("undone.txt");
        EXPECT_EQ(DumpField(undone, "play_state"), "9");
        EXPECT_EQ(DumpBoard(undone), STAGE0_BOARD);
        EXPECT_EQ(DumpField(undone, "player"), "2 7 facing 1 dying 0 broken 0");
        EXPECT_EQ(DumpField(undone, "undo"), "1 1");
        std::string refused = run.read("refused.txt");
        EXPECT_EQ(DumpBoard(refused), STAGE0_BOARD);
        EXPECT_EQ(DumpField(refused, "undo"), "1 1");

        std::string redone = run.read("redone.txt");
        EXPECT_EQ(DumpField(redone, "play_state"), "9");
        EXPECT_EQ(DumpBoard(redone), WITH_CHIP);
        EXPECT_EQ(DumpField(redone, "player"), "2 7 facing 1 dying 0 broken 0");
        EXPECT_EQ(DumpField(redone, "undo"), "0 1");
        std::string redo_refused = run.read("redo_refused.txt");
        EXPECT_EQ(DumpBoard(redo_refused), WITH_CHIP);
        EXPECT_EQ(DumpField(redo_refused, "undo"), "0 1");
    }
}

} // namespace

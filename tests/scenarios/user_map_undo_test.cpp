// A user map played from the user-map menu: the character walks over spikes and breaks, and
// undo brings it back; only undo, redo and the pause menu answer while it is broken.
#include "tests/scenarios/scenario.h"

#include "editor/edit_map.h"

#include <cstring>

namespace {

// The character at (2, 12), spikes in the floor under (3, 12), a stone at (5, 12).
constexpr const char* SPIKES_MAP[15] = {
    "#################", "#...............#", "#...............#", "#...............#",
    "#...............#", "#...............#", "#...............#", "#...............#",
    "#...............#", "#...............#", "#...............#", "#...............#",
    "#.P..o..........#", "###^#############", "#################",
};

std::string MapFile(const char* const (&rows)[15]) {
    EditMapRecord record{};
    record.mark = 99;
    for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; i++) record.map_name[i] = i; // ABCDEFGH
    record.map_version = EDIT_MAP_VERSION;
    for (int32_t row = 0; row < 15; row++) {
        for (int32_t col = 0; col < 17; col++) {
            const char* kinds = ".PoO#^c[=]j(-)BE";
            record.map_cells[row * 17 + col] =
                static_cast<uint8_t>(std::strchr(kinds, rows[row][col]) - kinds);
        }
    }
    std::string bytes(sizeof record, '\0');
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

using UserMapScenario = ScenarioTest;

TEST_F(UserMapScenario, BrokenOnSpikesThenUndoneBackToLife) {
    dir.write("save_files/save.dat", ProgressImage({}, {}, 1));
    dir.write("edit_files/map_01.dat", MapFile(SPIKES_MAP));
    std::string script = "answer no\nwait 20\n" + Press("DOWN", 2) + Press("Z", 3) + // maps
                         Press("Z", 120) + "dump start.txt\n" +                      // map 01
                         Press("RIGHT", 80) + "dump broken.txt\n" +
                         "hold RIGHT for 3\nhold RIGHT S for 3\nwait 3\ndump held.txt\n" +
                         Press("S", 10) + "dump undone.txt\n";
    ASSERT_EQ(RunHeadless(dir, script), 0) << dir.read("runner.log");

    std::string start = dir.read("start.txt");
    EXPECT_EQ(DumpField(start, "scene"), "50");
    EXPECT_EQ(DumpField(start, "player"), "2 12 facing 1 dying 0 broken 0");
    EXPECT_EQ(DumpField(start, "stones"), "0 1");
    std::string board = DumpBoard(start);
    EXPECT_EQ(board.substr(12 * 18, 18), "#.P..o..........#\n");
    EXPECT_EQ(board.substr(13 * 18, 18), "###^#############\n");

    // Walked over the spikes: hit, the blink, broken; that board is stored.
    std::string broken = dir.read("broken.txt");
    EXPECT_EQ(DumpField(broken, "play_state"), "9");
    EXPECT_EQ(DumpField(broken, "player"), "3 12 facing 1 dying 0 broken 1");
    EXPECT_EQ(DumpField(broken, "undo"), "0 1");
    EXPECT_EQ(DumpBoard(broken).find('P'), std::string::npos);
    // A direction held blocks the undo key.
    EXPECT_EQ(DumpField(dir.read("held.txt"), "undo"), "0 1");

    std::string undone = dir.read("undone.txt");
    EXPECT_EQ(DumpField(undone, "play_state"), "9");
    EXPECT_EQ(DumpField(undone, "player"), "2 12 facing 1 dying 0 broken 0");
    EXPECT_EQ(DumpField(undone, "undo"), "1 1");
    EXPECT_EQ(DumpBoard(undone), DumpBoard(start));
    // Nothing was cleared: the map file is as it was written.
    EXPECT_EQ(dir.read("edit_files/map_01.dat"), MapFile(SPIKES_MAP));
}

} // namespace

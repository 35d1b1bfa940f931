/*
 * Checks how a map file is read, judged and written, against the fixed 304-byte record. Reading
 * copies the file over the shared edit_map and leaves the verdict in its mark: 99 for a usable
 * map, -1 for a refused one, 0 for no file. Writing takes that same record, either as a save or as
 * a clear, and stores it under the slot's file name. The order matters for clears, which need a
 * successful read of the slot first.
 */
#include "tests/editor/editor_fixture.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

struct ReadCase {
    const char* name;
    std::function<std::string()> file; // nullptr: no file at all
    // The value expected in edit_map.mark after the read, whatever mark the file itself holds.
    int32_t mark;
};

// Starts from a map that passes every check, so a case's verdict comes from its one change.
EditMapRecord With(const std::function<void(EditMapRecord&)>& change) {
    EditMapRecord map = MakeValidMap();
    change(map);
    return map;
}

// The bytes are of a valid map after the change, so they may well be ones the reader must refuse.
std::string Valid(const std::function<void(EditMapRecord&)>& change) {
    return Bytes(With(change));
}

void SetCell(EditMapRecord& map, int32_t column, int32_t row, uint8_t kind) {
    // File cells run along the rows, 17 to a row: column 3, row 13 is index 224. The editor's grid
    // runs down the columns instead.
    map.map_cells[row * BOARD_COLUMNS + column] = kind;
}

// Exactly `count` stones, covered or not, in place of the map's one stone.
void FillStones(EditMapRecord& map, int32_t count) {
    SetCell(map, 3, 13, CELL_EMPTY);
    // Fills the interior from the top left. 100 stones take rows 1 to 6 (15 each) and 10 cells of
    // row 7, so the start at (1, 13) is well clear; there is room for 194 at most.
    for (int32_t row = 1; row < BOARD_ROWS - 1 && count > 0; ++row) {
        for (int32_t column = 1; column < BOARD_COLUMNS - 1 && count > 0; ++column) {
            if (row == 13 && column == 1) continue; // the start
            // Mixing both kinds by the parity of the remaining count shows that they share one
            // limit of 99.
            SetCell(map, column, row, count % 2 ? CELL_STONE : CELL_COVERED_STONE);
            --count;
        }
    }
}

// The cases stand in pairs on both sides of each limit. The version is the byte at offset 48, so
// 48 bytes fall just short of it and 49 are enough. Starts and stones count only inside the
// border: a start in the border neither replaces the real one nor makes a second.
TEST_F(EditorTest, ReadEditMapVerdicts) {
    const ReadCase cases[] = {
        {"missing", nullptr, 0},
        {"empty", [] { return std::string(); }, -1},
        {"48 bytes with mark 99", [] { return Bytes(MakeValidMap(), 48); }, -1},
        {"49 bytes valid", [] { return Bytes(MakeValidMap(), 49); }, 99},
        {"whole and valid", [] { return Bytes(MakeValidMap()); }, 99},
        {"longer than 304", [] { return Bytes(MakeValidMap()) + std::string(50, '\x07'); }, 99},
        {"wrong mark", [] { return Valid([](EditMapRecord& m) { m.mark = 98; }); }, -1},
        {"wrong version", [] { return Valid([](EditMapRecord& m) { m.map_version = 2; }); }, -1},
        {"tile 9", [] { return Valid([](EditMapRecord& m) { m.bg_tile = 9; }); }, 99},
        {"tile 10", [] { return Valid([](EditMapRecord& m) { m.bg_tile = 10; }); }, -1},
        {"tile -1", [] { return Valid([](EditMapRecord& m) { m.bg_tile = -1; }); }, -1},
        {"music 5", [] { return Valid([](EditMapRecord& m) { m.bgm_choice = 5; }); }, 99},
        {"music 6", [] { return Valid([](EditMapRecord& m) { m.bgm_choice = 6; }); }, -1},
        {"music -1", [] { return Valid([](EditMapRecord& m) { m.bgm_choice = -1; }); }, -1},
        {"clear state 2", [] { return Valid([](EditMapRecord& m) { m.clear_state = 2; }); }, 99},
        {"clear state 3", [] { return Valid([](EditMapRecord& m) { m.clear_state = 3; }); }, -1},
        {"clear state -1", [] { return Valid([](EditMapRecord& m) { m.clear_state = -1; }); }, -1},
        {"glyph 63", [] { return Valid([](EditMapRecord& m) { m.map_name[7] = 63; }); }, 99},
        {"glyph 64", [] { return Valid([](EditMapRecord& m) { m.map_name[7] = 64; }); }, -1},
        {"glyph -1", [] { return Valid([](EditMapRecord& m) { m.map_name[0] = -1; }); }, -1},
        {"no start", [] { return Valid([](EditMapRecord& m) { SetCell(m, 1, 13, CELL_EMPTY); }); },
         -1},
        {"two starts",
         [] { return Valid([](EditMapRecord& m) { SetCell(m, 5, 5, CELL_PLAYER); }); }, -1},
        {"start only in the border",
         [] {
             // Moves the start one cell left, into border column 0, which leaves the interior
             // without one.
             return Valid([](EditMapRecord& m) {
                 SetCell(m, 1, 13, CELL_EMPTY);
                 SetCell(m, 0, 13, CELL_PLAYER);
             });
         },
         -1},
        {"a border start beside the real one",
         [] { return Valid([](EditMapRecord& m) { SetCell(m, 16, 3, CELL_PLAYER); }); }, 99},
        {"no stone", [] { return Valid([](EditMapRecord& m) { FillStones(m, 0); }); }, -1},
        {"one covered stone",
         [] {
             return Valid([](EditMapRecord& m) {
                 FillStones(m, 0);
                 SetCell(m, 9, 9, CELL_COVERED_STONE);
             });
         },
         99},
        {"99 stones", [] { return Valid([](EditMapRecord& m) { FillStones(m, 99); }); }, 99},
        {"100 stones", [] { return Valid([](EditMapRecord& m) { FillStones(m, 100); }); }, -1},
        {"cell byte 40 inside",
         [] { return Valid([](EditMapRecord& m) { SetCell(m, 8, 8, 40); }); }, 99},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share slot 4, so the file of the case before must go or "missing" would find
        // it.
        std::remove(MapFile(4).c_str());
        if (c.file) dir.write(MapFile(4), c.file());
        edit_map = MakeValidMap(); // what a short file leaves in place
        ReadEditMap(4);
        EXPECT_EQ(edit_map.mark, c.mark);
    }
}

TEST_F(EditorTest, ReadEditMapFillsOnlyWhatTheFileHolds) {
    EditMapRecord before = MakeValidMap();
    // Cell 100 is column 15, row 5, at file offset 149. That is beyond the 49 bytes first written,
    // so the bomb must survive the read while the tile, at offset 12, changes.
    before.map_cells[100] = CELL_BOMB;
    EditMapRecord file = MakeValidMap();
    file.bg_tile = 7;
    file.map_cells[100] = CELL_JELLY;
    dir.write(MapFile(0), Bytes(file, 49));
    edit_map = before;
    ReadEditMap(0);
    EXPECT_EQ(edit_map.bg_tile, 7);
    EXPECT_EQ(edit_map.map_cells[100], CELL_BOMB);

    // A longer file is read for its first 304 bytes only.
    dir.write(MapFile(0), Bytes(file) + std::string(10, '\x09'));
    ReadEditMap(0);
    EXPECT_EQ(0, std::memcmp(&edit_map, &file, sizeof file));
}

// Slots count from 0 but file names from 1, padded to two digits.
TEST_F(EditorTest, FileNamesRunFromMap01ToMap15) {
    EXPECT_EQ(MapFile(0), "edit_files/map_01.dat");
    EXPECT_EQ(MapFile(9), "edit_files/map_10.dat");
    EXPECT_EQ(MapFile(14), "edit_files/map_15.dat");
}

TEST_F(EditorTest, SavedFileIsTheRecordImage) {
    edit_map = MakeValidMap();
    // The mark, version and clear state all start wrong, so the right values in the file can only
    // have been set by the save.
    edit_map.mark = 0;
    edit_map.map_version = 0;
    edit_map.clear_state = 2;
    ASSERT_EQ(WriteEditMap(0, 2), 0);
    std::string bytes = dir.read("edit_files/map_03.dat");
    ASSERT_EQ(bytes.size(), 304u);
    // Copies four bytes out of the string, since its data need not be aligned for an int32_t.
    auto word = [&](size_t offset) {
        int32_t value;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    EXPECT_EQ(word(0), 99);
    EXPECT_EQ(word(4), 0);  // a save counts as not cleared
    EXPECT_EQ(word(8), 3);  // music
    EXPECT_EQ(word(12), 2); // tile
    EXPECT_EQ(word(16), 0); // first glyph, A
    EXPECT_EQ(word(44), 7); // last glyph, H
    EXPECT_EQ(bytes[48], 1);
    EXPECT_EQ(bytes[49], CELL_WALL);
    // The start at column 1, row 13 is byte 49 + 221 + 1 = 271.
    EXPECT_EQ(bytes[49 + 13 * 17 + 1], CELL_PLAYER);
    EXPECT_EQ(static_cast<uint8_t>(bytes[303]), CELL_WALL);
}

TEST_F(EditorTest, ClearsAdvanceTheClearStateAndASaveResetsIt) {
    edit_map = MakeValidMap();
    ASSERT_EQ(WriteEditMap(0, 6), 0);
    // Each clear adds one to the stored state until it reaches 2, where it stays.
    const int32_t expected[] = {1, 2, 2};
    for (int32_t state : expected) {
        ReadEditMap(6); // stage loading reads the file before every play
        ASSERT_EQ(WriteEditMap(1, 6), 0);
        EXPECT_EQ(ReadMapFile(dir, 6).clear_state, state);
        EXPECT_EQ(map_row_records[6][MAP_ROW_CLEAR].picture, FAKE_CLEAR + state);
    }
    ReadEditMap(6);
    ASSERT_EQ(WriteEditMap(0, 6), 0);
    EXPECT_EQ(ReadMapFile(dir, 6).clear_state, 0);
}

// A name of eight blanks or eight A is replaced by the default name when saved. One glyph that
// differs is enough to keep the name as entered, even if the rest are blanks.
TEST_F(EditorTest, DefaultNameRule) {
    struct NameCase {
        const char* name;
        int32_t glyphs[8];
        int32_t saved[8];
    };
    const NameCase cases[] = {
        {"eight blanks", {45, 45, 45, 45, 45, 45, 45, 45}, {13, 0, 13, 0, 18, 7, 8, 45}},
        {"eight A", {0, 0, 0, 0, 0, 0, 0, 0}, {13, 0, 13, 0, 18, 7, 8, 45}},
        {"A and blanks", {0, 45, 45, 45, 45, 45, 45, 45}, {0, 45, 45, 45, 45, 45, 45, 45}},
        {"seven equal", {5, 5, 5, 5, 5, 5, 5, 6}, {5, 5, 5, 5, 5, 5, 5, 6}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit_map = MakeValidMap();
        std::memcpy(edit_map.map_name, c.glyphs, sizeof c.glyphs);
        ASSERT_EQ(WriteEditMap(0, 0), 0);
        EditMapRecord saved = ReadMapFile(dir, 0);
        EXPECT_EQ(0, std::memcmp(saved.map_name, c.saved, sizeof c.saved));
    }
}

TEST_F(EditorTest, ClearOfTheFallbackWritesNothing) {
    // Slot 3 holds another map's image in memory, but the last read of slot 5 failed.
    std::string old_file = Bytes(MakeValidMap(), 20);
    dir.write(MapFile(5), old_file);
    // Neither mark counts as a loaded map, so a clear must fail and leave the 20 bytes on disk as
    // they were. Otherwise the map in memory would overwrite another slot's file.
    for (int32_t mark : {0, -1}) {
        edit_map = MakeValidMap();
        edit_map.mark = mark;
        EXPECT_EQ(WriteEditMap(1, 5), -1);
        EXPECT_EQ(dir.read(MapFile(5)), old_file);
    }
    // The same holds where the slot has no file: a refused clear must not create one.
    edit_map = MakeValidMap();
    edit_map.mark = 0;
    WriteEditMap(1, 7);
    EXPECT_FALSE(dir.exists(MapFile(7)));
}

TEST_F(EditorTest, FailedWriteLeavesNoFileAndSaysSo) {
    // With the folder gone the file can't be opened, and the write doesn't make the folder again.
    std::filesystem::remove_all("edit_files");
    edit_map = MakeValidMap();
    EXPECT_EQ(WriteEditMap(0, 0), -1);
    EXPECT_FALSE(dir.exists(MapFile(0)));
    EXPECT_EQ(edit_map.mark, VALID_MARK); // the record keeps its new state
}

} // namespace

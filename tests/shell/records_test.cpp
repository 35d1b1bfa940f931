// The progress and configuration records as files: fallbacks, versions, hostile values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menus/config.h"
#include "menus/progress.h"
#include "shell/screen_record.h"
#include "tests/support/game_dir.h"

namespace {

// Builds file contents from 32-bit words, low byte first: 99 becomes 63 00 00 00 in hex. The cast
// to unsigned makes the shift well defined for negative words, so -1 becomes four FF bytes.
std::string Words(std::initializer_list<int32_t> words) {
    std::string bytes;
    for (int32_t w : words) {
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<char>((uint32_t(w) >> (8 * i)) & 0xFF));
    }
    return bytes;
}

// A valid progress file with a pattern in every field, reserved bytes included.
std::string PatternedProgress() {
    std::string bytes(212, '\0');
    // The count 7 does not agree with the 34 cleared flags set below. A load that recounted the
    // flags instead of keeping the stored number would fail the comparison.
    bytes[0] = 7;
    // The flags repeat every three stages in one array and every two in the other, so arrays
    // swapped or shifted by one byte no longer match. Cleared flags fill bytes 1 to 100, unlocked
    // flags bytes 101 to 200.
    for (int s = 0; s < 100; s++) {
        bytes[1 + s] = static_cast<char>(s % 3 == 0);
        bytes[101 + s] = static_cast<char>(s % 2);
    }
    bytes[201] = 'a';
    bytes[202] = 'b';
    bytes[203] = 'c';
    bytes.replace(204, 4, Words({1}));
    bytes.replace(208, 4, Words({99}));
    return bytes;
}

// The mark and the reserved bytes are left out, because the default values do not set them;
// callers check those themselves.
void ExpectDefaultProgress() {
    EXPECT_EQ(progress.cleared_count, 0);
    EXPECT_EQ(progress.edit_maps_unlocked, 0);
    EXPECT_EQ(progress.stage_unlocked[0], 1);
    for (int s = 0; s < 100; s++) EXPECT_EQ(progress.stage_cleared[s], 0) << s;
    for (int s = 1; s < 100; s++) EXPECT_EQ(progress.stage_unlocked[s], 0) << s;
}

} // namespace

TEST(ProgressRecordFile, FieldOffsetsMatchTheFileByteForByte) {
    TempGameDir dir;
    const std::string bytes = PatternedProgress();
    dir.write("save_files/save.dat", bytes);
    LoadProgress();
    // The sizes must agree before memcmp runs, since it would read past the record if the struct
    // were smaller than the file.
    ASSERT_EQ(sizeof progress, bytes.size());
    EXPECT_EQ(std::memcmp(&progress, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(progress.cleared_count, 7);
    EXPECT_EQ(progress.stage_cleared[3], 1);
    EXPECT_EQ(progress.stage_unlocked[1], 1);
    EXPECT_EQ(progress.edit_maps_unlocked, 1);
    EXPECT_EQ(progress.mark, 99);
}

TEST(ProgressRecordFile, MissingShortOrUnmarkedGivesDefaults) {
    struct Case {
        const char* name;
        bool present;
        size_t length; // bytes of the patterned file kept
        int32_t mark;
    };
    // The file is accepted only at its full 212 bytes with mark 99. At 211 bytes just the last
    // byte of the mark is gone, and at 4 bytes the count 7 and three flags are present, yet none
    // of it may survive in the record.
    const Case cases[] = {
        {"missing", false, 0, 99}, {"empty", true, 0, 99},     {"211 bytes", true, 211, 99},
        {"4 bytes", true, 4, 99},  {"mark 98", true, 212, 98}, {"mark -1", true, 212, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempGameDir dir;
        if (c.present) {
            std::string bytes = PatternedProgress();
            // The mark is patched before the cut, so a shortened file is refused for its length
            // and not for a wrong value in this field.
            bytes.replace(208, 4, Words({c.mark}));
            dir.write("save_files/save.dat", bytes.substr(0, c.length));
        }
        LoadProgress();
        ExpectDefaultProgress();
        // Falling back to defaults does not stamp the record as valid. When the tests share a
        // process, a 99 from an earlier load must not remain in memory either, which matters for
        // the missing file.
        EXPECT_NE(progress.mark, 99);
    }
}

TEST(ProgressRecordFile, DefaultsLeaveTheReservedBytesAsRead) {
    TempGameDir dir;
    std::string bytes = PatternedProgress();
    // Mark 5 in a file of full length makes the load read the whole record and then refuse it. The
    // defaults overwrite the progress fields, while the three reserved bytes keep what the file
    // held.
    bytes.replace(208, 4, Words({5}));
    dir.write("save_files/save.dat", bytes);
    LoadProgress();
    ExpectDefaultProgress();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(progress.reserved), 3), "abc");
}

TEST(ConfigRecordFile, FieldOffsetsMatchTheFileByteForByte) {
    TempGameDir dir;
    // Every value here is already acceptable: volumes within 0 to 16, six different single-bit
    // masks, flag 1 and version 102. The load has nothing to correct, so the record must equal the
    // file exactly.
    const std::string bytes = Words({99, 3, 16, 0x400, 0x20, 0x8000, 0x80, 0x100, 0x10, 1, 102});
    dir.write("save_files/config.dat", bytes);
    LoadConfig();
    ASSERT_EQ(sizeof config, bytes.size());
    EXPECT_EQ(std::memcmp(&config, bytes.data(), bytes.size()), 0);
}

TEST(ConfigRecordFile, MissingOrUnmarkedGivesDefaults) {
    // The last entry is well formed except for its mark 98. Its volumes of 3 and its swapped first
    // two masks must not show up in the result.
    const std::string cases[] = {
        "",                                                              // empty
        Words({99}).substr(0, 3),                                        // ends inside the mark
        Words({98, 3, 3, 0x20, 0x10, 0x40, 0x80, 0x100, 0x200, 1, 102}), // wrong mark
    };
    for (const std::string& bytes : cases) {
        TempGameDir dir;
        dir.write("save_files/config.dat", bytes);
        LoadConfig();
        const std::string defaults =
            Words({99, 8, 8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0, 102});
        // Comparing the whole record as bytes covers the mark and the version too, which the
        // defaults do set here, unlike those of the progress record.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&config), sizeof config), defaults)
            << bytes.size() << " bytes";
    }
    TempGameDir missing;
    LoadConfig();
    EXPECT_EQ(config.mark, 99);
    EXPECT_EQ(config.config_version, 102);
    EXPECT_EQ(config.button_masks[5], 0x200);
}

TEST(ConfigRecordFile, VersionRule) {
    struct Case {
        const char* name;
        std::string bytes;
        int32_t expected_masks[6];
    };
    // From version 101 on the six masks are kept. Version 100 keeps the first four and replaces
    // undo and redo: with 0x20, 0x10, 0x100 and 0x40 taken, the lowest free bits from 0x10 up are
    // 0x80 and 0x200. Undo cannot have its default 0x100, since button 2 owns it. A 36-byte file
    // ends after the masks, so its flag and version read as 0, and it gets the same treatment.
    const Case cases[] = {
        {"102 kept",
         Words({99, 8, 8, 0x20, 0x10, 0x100, 0x40, 0x800, 0x400, 0, 102}),
         {0x20, 0x10, 0x100, 0x40, 0x800, 0x400}},
        {"101 keeps all six",
         Words({99, 8, 8, 0x20, 0x10, 0x100, 0x40, 0x800, 0x400, 0, 101}),
         {0x20, 0x10, 0x100, 0x40, 0x800, 0x400}},
        {"100 repairs undo and redo",
         Words({99, 8, 8, 0x20, 0x10, 0x100, 0x40, 0x4000, 0x4000, 0, 100}),
         {0x20, 0x10, 0x100, 0x40, 0x80, 0x200}},
        {"36 bytes read as version 0",
         Words({99, 8, 8, 0x10, 0x20, 0x40, 0x80, 0x10, 0x20}),
         {0x10, 0x20, 0x40, 0x80, 0x100, 0x200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempGameDir dir;
        dir.write("save_files/config.dat", c.bytes);
        LoadConfig();
        // An older record is upgraded in memory by the load itself, so a later save writes it as
        // version 102.
        EXPECT_EQ(config.config_version, 102);
        EXPECT_EQ(config.fps_hidden, 0);
        for (int i = 0; i < 6; i++) EXPECT_EQ(config.button_masks[i], c.expected_masks[i]) << i;
    }
}

TEST(ConfigRecordFile, HostileValuesAreBroughtIntoRange) {
    struct Case {
        const char* name;
        std::string bytes;
        int32_t bgm, se, fps_hidden;
        int32_t masks[6];
    };
    const int32_t defaults[6] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200};
    // Volumes are clamped to 0 to 16 and the flag to 0 to 1, so flag 2 gives 1 but -5 gives 0.
    // Masks are judged as a set: one that is zero, shared, made of two bits or outside 0x10 to
    // 0x8000 sends all six back to the defaults, as with 0x30, where the valid 0x400 beside it is
    // lost too. Bad volumes leave good masks alone, and bad masks leave the volumes at 8.
    const Case cases[] = {
        {"volumes and flag high",
         Words({99, 17, 1 << 30, 0x40, 0x20, 0x10, 0x80, 0x100, 0x200, 2, 102}),
         16,
         16,
         1,
         {0x40, 0x20, 0x10, 0x80, 0x100, 0x200}},
        {"volumes and flag negative",
         Words({99, -1, INT32_MIN, 0x40, 0x20, 0x10, 0x80, 0x100, 0x200, -5, 102}),
         0,
         0,
         0,
         {0x40, 0x20, 0x10, 0x80, 0x100, 0x200}},
        {"two buttons share a bit",
         Words({99, 8, 8, 0x10, 0x10, 0x40, 0x80, 0x100, 0x200, 0, 102}),
         8,
         8,
         0,
         {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}},
        {"a direction bit",
         Words({99, 8, 8, 0x1, 0x20, 0x40, 0x80, 0x100, 0x200, 0, 102}),
         8,
         8,
         0,
         {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}},
        {"two bits in one mask",
         Words({99, 8, 8, 0x30, 0x400, 0x40, 0x80, 0x100, 0x200, 0, 102}),
         8,
         8,
         0,
         {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}},
        {"a bit above 0x8000",
         Words({99, 8, 8, 0x10000, 0x20, 0x40, 0x80, 0x100, 0x200, 0, 102}),
         8,
         8,
         0,
         {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}},
        {"no decide button at all",
         Words({99, 8, 8, 0, 0, 0, 0, 0, 0, 0, 102}),
         8,
         8,
         0,
         {defaults[0], defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempGameDir dir;
        dir.write("save_files/config.dat", c.bytes);
        LoadConfig();
        EXPECT_EQ(config.bgm_volume, c.bgm);
        EXPECT_EQ(config.se_volume, c.se);
        EXPECT_EQ(config.fps_hidden, c.fps_hidden);
        for (int i = 0; i < 6; i++) EXPECT_EQ(config.button_masks[i], c.masks[i]) << i;
    }
}

TEST(ScreenRecordLayout, ThreeWordsInFileOrder) {
    ScreenRecord record{};
    // All twelve bytes differ, so swapped fields or a different byte order change the string.
    // Using sizeof makes padding or an added field fail as well.
    record.mark = 0x01020304;
    record.screen_mode = 0x05060708;
    record.screen_scale = 0x090A0B0C;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record), sizeof record),
              Words({0x01020304, 0x05060708, 0x090A0B0C}));
}

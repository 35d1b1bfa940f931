// Unlock rules, the save.dat written at a first clear, and the cleared count's digits.
#include "menus/level_select.h"
#include "menus/progress.h"
#include "shell/glyphs.h"
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Feeds clears to RecordStageClear and checks both of its results: the progress record in memory
// and the save.dat written at a first clear. Tests start from a record with only stage 0 open and
// use a TempGameDir, because the save path is relative. The second group needs no files: it sets
// cleared_count, calls RefreshClearedCount and reads the digit pictures and positions from
// level_records. Stages are numbered 10 * world + place.
void FreshProgress() {
    std::memset(&progress, 0, sizeof progress);
    progress.stage_unlocked[0] = 1;
    progress.mark = -1;
}

// Both ends are included: Range(0, 8) gives nine stages.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> stages;
    for (int32_t s = first; s <= last; s++) stages.push_back(s);
    return stages;
}

// Keeps the parts in the order given, which matters because the clears are recorded in that order.
std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Worlds 0 to 8 complete, each world in its own order of unlocking, with stage 59 held back.
std::vector<int32_t> NinetyClearsWithout59() {
    // World 0 gives 10 clears and worlds 1 to 8 give 79 with 59 left out: 89 in all, one short of
    // opening stage 90.
    std::vector<int32_t> clears = Join({{0, 5, 2, 8, 1, 7, 3, 6, 4, 9}});
    for (int32_t world = 1; world <= 8; world++)
        for (int32_t place = 0; place <= 9; place++)
            if (10 * world + place != 59) clears.push_back(10 * world + place);
    return clears;
}

struct UnlockCase {
    const char* name;
    std::vector<int32_t> clears;
    std::vector<int32_t> unlocked; // every unlocked stage afterwards, no more
    int32_t edit_maps_unlocked;
};

const std::vector<UnlockCase>& UnlockCases() {
    // Each case starts from the fresh record, so its list of clears must be complete. The last
    // case clears stage 90 while it is locked: RecordStageClear does not ask whether a stage is
    // open. There 98 is the eighth of places 1 to 8 and opens 99.
    static const std::vector<UnlockCase> cases = {
        {"stage 0 opens places 1 to 8, not 9", {0}, Range(0, 8), 0},
        {"seven of places 1 to 8 leave 9 locked", {0, 5, 2, 8, 1, 7, 3}, Range(0, 8), 0},
        {"the eighth of places 1 to 8 opens 9", {0, 5, 2, 8, 1, 7, 3, 6, 4}, Range(0, 9), 0},
        {"stage 9 opens place 0 of worlds 1 to 8 and the user maps, not 90",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         Join({Range(0, 9), {10, 20, 30, 40, 50, 60, 70, 80}}),
         1},
        {"a place-9 clear short of 90 leaves 90 locked",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         Join({Range(0, 19), {20, 30, 40, 50, 60, 70, 80}}),
         1},
        {"89 clears leave 90 locked", NinetyClearsWithout59(), Range(0, 89), 1},
        {"the 90th first clear opens 90", Join({NinetyClearsWithout59(), {59}}), Range(0, 90), 1},
        {"world 9 opens its places by the same rules, but never stage 90 itself",
         {90, 91, 92, 93, 94, 95, 96, 97, 98},
         Join({{0}, Range(91, 99)}),
         0},
    };
    return cases;
}

TEST(UnlockRules, ClearSequencesFromAFreshRecord) {
    for (const UnlockCase& c : UnlockCases()) {
        SCOPED_TRACE(c.name);
        // A new folder and record for each case keep one case's file and unlocks out of the next.
        TempGameDir dir;
        FreshProgress();
        std::set<int32_t> cleared;
        for (int32_t stage : c.clears) {
            EXPECT_EQ(RecordStageClear(stage), 0) << "stage " << stage;
            cleared.insert(stage);
        }
        std::set<int32_t> expected(c.unlocked.begin(), c.unlocked.end());
        // Going through all stages also catches one that was opened by mistake, not just one that
        // stayed shut.
        for (int32_t s = 0; s < PROGRESS_STAGES; s++) {
            EXPECT_EQ(progress.stage_unlocked[s], expected.count(s) ? 1 : 0) << "stage " << s;
            EXPECT_EQ(progress.stage_cleared[s], cleared.count(s) ? 1 : 0) << "stage " << s;
        }
        EXPECT_EQ(progress.cleared_count, cleared.size());
        EXPECT_EQ(progress.edit_maps_unlocked, c.edit_maps_unlocked);
        // The file is the record as it stands after the last first clear.
        progress.mark = 99;
        // The saved copy carries 99 in mark, so memory was given the same value before the two are
        // compared byte for byte.
        std::string file = dir.read("save_files/save.dat");
        ASSERT_EQ(file.size(), sizeof progress);
        EXPECT_EQ(std::memcmp(file.data(), &progress, sizeof progress), 0);
    }
}

TEST(UnlockRules, SecondClearChangesAndWritesNothing) {
    TempGameDir dir;
    FreshProgress();
    RecordStageClear(0);
    ASSERT_TRUE(dir.exists("save_files/save.dat"));
    // With the first file removed, a second write would show up as a new one.
    std::remove("save_files/save.dat");
    ProgressRecord before = progress;
    EXPECT_EQ(RecordStageClear(0), 0);
    EXPECT_EQ(std::memcmp(&before, &progress, sizeof progress), 0);
    EXPECT_FALSE(dir.exists("save_files/save.dat"));
}

TEST(UnlockRules, StageNinetyNineLeadsToTheEndingOnEveryClear) {
    TempGameDir dir;
    FreshProgress();
    // A result of 1 sends the caller to the ending. It comes back on a repeated clear as well,
    // while the count and the file are left alone.
    EXPECT_EQ(RecordStageClear(99), 1);
    EXPECT_EQ(progress.cleared_count, 1);
    std::remove("save_files/save.dat");
    EXPECT_EQ(RecordStageClear(99), 1);
    EXPECT_EQ(progress.cleared_count, 1);
    EXPECT_FALSE(dir.exists("save_files/save.dat"));
}

TEST(UnlockRules, FirstClearWithoutASaveFolderKeepsTheClearInMemory) {
    TempGameDir dir;
    FreshProgress();
    // Without the folder the save cannot be written. The result is still 0, so the caller is not
    // told, and the clear and its unlocks must hold in memory.
    std::filesystem::remove_all("save_files");
    EXPECT_EQ(RecordStageClear(0), 0);
    EXPECT_EQ(progress.stage_cleared[0], 1);
    EXPECT_EQ(progress.stage_unlocked[8], 1);
}

TEST(UnlockRules, StagesOutsideTheGridRecordNothing) {
    TempGameDir dir;
    FreshProgress();
    ProgressRecord before = progress;
    // -1 and 100 lie just outside the grid of 0 to 99 and must be turned away before they index
    // the stage arrays.
    EXPECT_EQ(RecordStageClear(-1), 0);
    EXPECT_EQ(RecordStageClear(100), 0);
    EXPECT_EQ(std::memcmp(&before, &progress, sizeof progress), 0);
    EXPECT_FALSE(dir.exists("save_files/save.dat"));
}

TEST(UnlockRules, CountReadAtItsTopDoesNotWrap) {
    TempGameDir dir;
    FreshProgress();
    // The count is one byte, so adding the first clear of stage 3 to 255 would wrap to 0.
    progress.cleared_count = 255;
    RecordStageClear(3);
    EXPECT_EQ(progress.cleared_count, 255);
}

// Fake digit handles: digit d is picture 1000 + d, the blank 1010.
void FakeDigits() {
    for (int32_t d = 0; d < DIGIT_FRAME_COUNT; d++) digit_sprites[d] = 1000 + d;
}

TEST(ClearedCount, DigitsAndPositions) {
    struct Case {
        int32_t count, units, units_x, tens; // tens stand at units_x - 8
    };
    // The leftmost visible digit stands at x 256. For 7 the units are there and the tens at 248
    // are blank; for 42 the 4 is at 256 and the 2 at 264.
    const Case cases[] = {
        {0, 0, 256, DIGIT_BLANK}, {7, 7, 256, DIGIT_BLANK}, {9, 9, 256, DIGIT_BLANK},
        {10, 0, 264, 1},          {42, 2, 264, 4},          {99, 9, 264, 9},
    };
    FakeDigits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        progress.cleared_count = static_cast<uint8_t>(c.count);
        RefreshClearedCount();
        EXPECT_EQ(level_records[LEVEL_COUNT_UNITS].picture, 1000 + c.units);
        EXPECT_EQ(level_records[LEVEL_COUNT_UNITS].x, c.units_x);
        EXPECT_EQ(level_records[LEVEL_COUNT_TENS].picture, 1000 + c.tens);
        EXPECT_EQ(level_records[LEVEL_COUNT_TENS].x, c.units_x - 8);
    }
}

TEST(ClearedCount, AllClearedShowsOnePictureInPlaceOfTheDigits) {
    FakeDigits();
    level_count_full = 777;
    // 200 shows that the single picture is used from 100 upward, not at 100 alone. It takes the
    // units' record, and the tens' picture is set to 0.
    for (int32_t count : {100, 200}) {
        progress.cleared_count = static_cast<uint8_t>(count);
        RefreshClearedCount();
        EXPECT_EQ(level_records[LEVEL_COUNT_UNITS].picture, 777);
        EXPECT_EQ(level_records[LEVEL_COUNT_UNITS].x, 256);
        EXPECT_EQ(level_records[LEVEL_COUNT_TENS].picture, 0);
    }
}

} // namespace

// save_files/save.dat: any bytes as the progress record; the run opens the level select,
// walks its grid, starts whatever stage the cursor lands on if it reads as unlocked, and
// tries the user-map menu, as after a load phase.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "kit/kit.h"
#include "menus/progress.h"
#include "shell/scene.h"

namespace {

std::string Bytes(const ProgressRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

FuzzSeeds Seeds() {
    ProgressRecord fresh{};
    fresh.stage_unlocked[0] = 1;
    fresh.mark = VALID_MARK;
    ProgressRecord far = fresh;
    for (int32_t s = 0; s < 37; s++) far.stage_cleared[s] = far.stage_unlocked[s] = 1;
    far.cleared_count = 37;
    far.edit_maps_unlocked = 1;
    ProgressRecord all = far;
    for (int32_t s = 0; s < PROGRESS_STAGES; s++) all.stage_cleared[s] = all.stage_unlocked[s] = 1;
    all.cleared_count = 100;
    return {{"fresh", Bytes(fresh)},
            {"far", Bytes(far)},
            {"all", Bytes(all)},
            {"short", Bytes(far).substr(0, 150)}};
}

constexpr FuzzStep SCRIPT[] = {
    {0, 2}, {KIT_KEY_Z, 1}, {0, 2},  {KIT_KEY_RIGHT, 26}, {KIT_KEY_DOWN, 24},
    {0, 2}, {KIT_KEY_Z, 1}, {0, 50},
};
constexpr FuzzStep MAP_MENU_SCRIPT[] = {
    {0, 2}, {KIT_KEY_DOWN, 1}, {0, 2}, {KIT_KEY_Z, 1}, {0, 4}, {KIT_KEY_DOWN, 1}, {0, 4},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSeedCorpus(argc, argv, Seeds);
    FuzzEnterGameFolder(true);
    FuzzStartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read as InitGame reads it, then the title scene as after a load phase.
    FuzzWriteFile(PROGRESS_RECORD_PATH, data, size);
    LoadProgress();
    FuzzResetGame();
    scene = SCENE_TITLE;
    FuzzRunFrames(SCRIPT, sizeof SCRIPT / sizeof SCRIPT[0]);
    FuzzWriteFile(PROGRESS_RECORD_PATH, data, size);
    LoadProgress();
    FuzzResetGame();
    scene = SCENE_TITLE;
    FuzzRunFrames(MAP_MENU_SCRIPT, sizeof MAP_MENU_SCRIPT / sizeof MAP_MENU_SCRIPT[0]);
    return 0;
}

// save_files/config.dat: any bytes as the configuration record; the run opens the
// configuration menu and walks its items (volumes, buttons, screen mode, frame counter),
// as after a load phase.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "kit/kit.h"
#include "menus/config.h"
#include "shell/scene.h"

namespace {

std::string Bytes(const ConfigRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

FuzzSeeds Seeds() {
    ConfigRecord now{};
    now.mark = VALID_MARK;
    now.bgm_volume = 16;
    now.se_volume = 3;
    for (int32_t i = 0; i < BUTTON_COUNT; i++) now.button_masks[i] = 0x10 << (5 - i);
    now.fps_hidden = 1;
    now.config_version = CONFIG_VERSION;
    ConfigRecord old = now;
    old.config_version = 101;
    ConfigRecord older = now;
    older.config_version = 100;
    return {{"now", Bytes(now)},
            {"v101", Bytes(old)},
            {"v100", Bytes(older)},
            {"short", Bytes(now).substr(0, 20)}};
}

constexpr FuzzStep SCRIPT[] = {
    {0, 2}, {KIT_KEY_DOWN, 1},  {0, 2}, {KIT_KEY_DOWN, 1},  {0, 2}, {KIT_KEY_Z, 1},
    {0, 3}, {KIT_KEY_RIGHT, 1}, {0, 2}, {KIT_KEY_DOWN, 1},  {0, 2}, {KIT_KEY_LEFT, 1},
    {0, 2}, {KIT_KEY_DOWN, 30}, {0, 2}, {KIT_KEY_RIGHT, 1}, {0, 4},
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
    FuzzWriteFile(CONFIG_RECORD_PATH, data, size);
    LoadConfig();
    FuzzResetGame();
    scene = SCENE_TITLE;
    FuzzRunFrames(SCRIPT, sizeof SCRIPT / sizeof SCRIPT[0]);
    return 0;
}

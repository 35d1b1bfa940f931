// save_files/screen.dat: any bytes, read at start-up before the kit starts; the run goes
// through the load phase into the title menu and out through the saving exit.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "kit/kit.h"
#include "shell/scene.h"
#include "shell/screen_record.h"

namespace {

std::string Bytes(int32_t mark, int32_t mode, int32_t scale) {
    ScreenRecord record{mark, mode, scale};
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

FuzzSeeds Seeds() {
    FuzzSeeds seeds;
    for (int32_t mode = 0; mode <= 5; mode++)
        seeds.push_back({"mode" + std::to_string(mode), Bytes(VALID_MARK, mode, 0)});
    seeds.push_back({"short", Bytes(VALID_MARK, 3, 0).substr(0, 6)});
    return seeds;
}

constexpr FuzzStep SCRIPT[] = {{0, 12}, {KIT_KEY_DOWN, 1}, {0, 4}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSeedCorpus(argc, argv, Seeds);
    FuzzEnterGameFolder(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWriteFile(SCREEN_RECORD_PATH, data, size);
    FuzzRunGame(SCRIPT, sizeof SCRIPT / sizeof SCRIPT[0]);
    return 0;
}

// edit_files/map_NN.dat: any bytes as a user map. The user-map menu scans it; a map that
// reads as valid is played as the menu plays it (through the wipe, a few hundred frames with
// nothing pressed, then a few moves) and is opened in the editor and drawn; one that does not
// is loaded as a stage all the same, as a restart of a map that stopped reading would.
#include <cstring>

#include "editor/edit_map.h"
#include "editor/edit_map_menu.h"
#include "editor/editor.h"
#include "fuzz/fuzz_support.h"
#include "kit/kit.h"
#include "play/board.h"
#include "play/play_state.h"
#include "play/stage.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"

namespace {

constexpr int32_t SLOT = 3;
constexpr int32_t PLAY_FRAMES = 400;
constexpr int32_t IDLE_FRAMES_ENOUGH = 30; // a settled board with nothing pressed stays so
constexpr int32_t EDITOR_FRAMES = 3;

std::string Bytes(const EditMapRecord& map) {
    return std::string(reinterpret_cast<const char*>(&map), sizeof map);
}

// The built-in stages as user maps: every rule of the game is somewhere in them.
FuzzSeeds Seeds() {
    FuzzSeeds seeds;
    for (int32_t stage = 0; stage < STAGE_COUNT; stage += 7) {
        EditMapRecord map{};
        map.mark = VALID_MARK;
        map.clear_state = stage % 3;
        map.bgm_choice = stage % 6;
        map.bg_tile = stage / 10;
        for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; i++) map.map_name[i] = (stage + i) % 26;
        map.map_version = EDIT_MAP_VERSION;
        std::memcpy(map.map_cells, GetStageLayout(stage), sizeof map.map_cells);
        seeds.push_back({"stage" + std::to_string(stage), Bytes(map)});
    }
    EditMapRecord empty{};
    seeds.push_back({"zeros", Bytes(empty)});
    seeds.push_back({"short", seeds[0].second.substr(0, 100)});
    return seeds;
}

// Then a few moves of every kind on whatever board the file made: walk, punch, aim and make,
// climb, undo and redo.
constexpr FuzzStep MOVES[] = {
    {KIT_KEY_RIGHT, 12}, {0, 20}, {KIT_KEY_X, 1},     {0, 40}, {KIT_KEY_Z, 1},  {0, 2},
    {KIT_KEY_Z, 1},      {0, 40}, {KIT_KEY_LEFT, 30}, {0, 20}, {KIT_KEY_UP, 1}, {0, 20},
    {KIT_KEY_S, 1},      {0, 20}, {KIT_KEY_D, 1},     {0, 20}, {KIT_KEY_X, 1},  {0, 40},
};

void RunPlay() {
    int32_t idle = 0;
    for (int32_t frame = 0; frame < PLAY_FRAMES && idle < IDLE_FRAMES_ENOUGH; frame++) {
        if (!FuzzGameFrame()) break;
        idle = scene == SCENE_PLAY && play_state == PLAY_IDLE ? idle + 1 : 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSeedCorpus(argc, argv, Seeds);
    FuzzEnterGameFolder(true);
    FuzzStartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char path[32];
    GetEditMapPath(SLOT, path, sizeof path);

    // The menu's scan and its list.
    FuzzWriteFile(path, data, size);
    FuzzResetGame();
    scene = SCENE_TITLE;
    ScanEditMaps();
    DrawEditMapMenu();
    const int32_t status = map_slot_status[SLOT];

    // Played as the menu plays a valid map, or loaded as a failed restart would.
    StartStage(SLOT, 1);
    if (status == SLOT_VALID) {
        StartTransition(SCENE_PLAY);
        RunPlay();
        if (scene == SCENE_PLAY) FuzzRunFrames(MOVES, sizeof MOVES / sizeof MOVES[0]);
    }
    PlayBgm(BGM_STOP);

    // Opened in the editor, as its menu opens an empty or valid slot. A clear in play may
    // have written the map back, so the bytes are put back first.
    FuzzWriteFile(path, data, size);
    FuzzResetGame();
    scene = SCENE_EDITOR;
    map_menu_row = SLOT;
    OpenEditMapInEditor(status);
    for (int32_t frame = 0; frame < EDITOR_FRAMES; frame++) FuzzGameFrame();
    PlayBgm(BGM_STOP);
    return 0;
}

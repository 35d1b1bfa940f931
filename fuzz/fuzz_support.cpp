/*
 * Gives a fuzz target a disposable working folder and starting inputs, then drives the game with
 * scripted keys. FuzzSeedCorpus has to run before FuzzEnterGameFolder, because relative
 * command-line paths lose their meaning once the working folder changes. After that a target
 * either calls FuzzStartGame once and steps frames itself through FuzzRunFrames and FuzzGameFrame,
 * or lets FuzzRunGame go through WinMain with ScriptHook feeding the keys. Failures in setting up
 * the folder, the kit or the game's files abort the process, so they are not mistaken for results
 * of an input.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "editor/editor.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "menus/ending.h"
#include "menus/title.h"
#include "play/play_state.h"
#include "shell/draw_scene.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "shell/transition.h"

namespace fs = std::filesystem;

namespace {

// Empty until the folder exists, which serves both as the guard against entering twice and as the
// sign that there is something to remove.
std::string game_folder;

// Runs as an exit handler, where an escaping exception would terminate the process, hence the
// error code. remove_all deletes the game_files link itself, not the assets it points to.
void RemoveGameFolder() {
    std::error_code ec;
    if (!game_folder.empty()) fs::remove_all(game_folder, ec);
}

} // namespace

void FuzzEnterGameFolder(bool with_game_files) {
    // A later call changes nothing, even if it passes a different flag.
    if (!game_folder.empty()) return;
    std::string pattern = (fs::temp_directory_path() / "vitralune-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
    if (!mkdtemp(pattern.data())) std::abort();
    game_folder = pattern;
    std::atexit(RemoveGameFolder);
    fs::create_directories(game_folder + "/save_files");
    fs::create_directories(game_folder + "/edit_files");
    fs::path assets = fs::path(VITRALUNE_GAME_DIR) / "game_files";
    if (with_game_files) {
        if (!fs::exists(assets)) {
            std::fprintf(stderr, "fuzz: no generated game files at %s\n", assets.c_str());
            std::abort();
        }
        fs::create_directory_symlink(assets, game_folder + "/game_files");
    }
    fs::current_path(game_folder);
}

void FuzzWriteFile(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    // An empty input skips the write, since its data pointer may be null; opening with "wb" has
    // already left a zero-length file.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void FuzzWriteFile(const char* path, const std::string& bytes) {
    FuzzWriteFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string FuzzReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string FuzzReadBuiltFile(const char* relative) {
    return FuzzReadFile((fs::path(VITRALUNE_GAME_DIR) / relative).string());
}

namespace {

// The target moves into its own game folder, so every path on the command line is made
// absolute first, and crash files go where the fuzzer was started unless told otherwise.
void MakePathsAbsolute(int* argc, char*** argv) {
    // Started in /work, "corpus" becomes "/work/corpus" and "-dict=words.txt" becomes
    // "-dict=/work/words.txt". Flags outside the four listed below keep their text, as their
    // values need not be paths.
    const std::string here = fs::current_path().string();
    std::vector<char*> args(*argv, *argv + *argc);
    bool has_prefix = false;
    for (size_t i = 1; i < args.size(); i++) {
        std::string arg = args[i];
        std::string flag, value = arg;
        if (arg[0] == '-') {
            size_t eq = arg.find('=');
            if (eq == std::string::npos) continue;
            flag = arg.substr(0, eq + 1);
            value = arg.substr(eq + 1);
            if (flag != "-artifact_prefix=" && flag != "-exact_artifact_path=" &&
                flag != "-dict=" && flag != "-features_dir=")
                continue;
            if (flag == "-artifact_prefix=") has_prefix = true;
        }
        if (value.empty() || value[0] == '/') continue;
        // The copies are never freed, because argv refers to them for the rest of the run.
        args[i] = strdup((flag + here + "/" + value).c_str());
    }
    if (!has_prefix) args.push_back(strdup(("-artifact_prefix=" + here + "/").c_str()));
    // One slot more than the arguments, for the null pointer that ends argv.
    char** copy = new char*[args.size() + 1];
    for (size_t i = 0; i < args.size(); i++) copy[i] = args[i];
    copy[args.size()] = nullptr;
    *argc = static_cast<int>(args.size());
    *argv = copy;
}

} // namespace

void FuzzSeedCorpus(int* argc, char*** argv, FuzzSeeds (*make)()) {
    MakePathsAbsolute(argc, argv);
    const char* corpus = nullptr;
    for (int i = 1; i < *argc; i++) {
        if ((*argv)[i][0] != '-') {
            corpus = (*argv)[i];
            break;
        }
    }
    if (!corpus) return;
    std::error_code ec;
    if (fs::exists(corpus, ec) && !fs::is_directory(corpus, ec)) return; // a single input
    // A corpus that already holds files is left as it is, and the seeds are not even built.
    if (fs::is_directory(corpus, ec) && !fs::is_empty(corpus, ec)) return;
    fs::create_directories(corpus, ec);
    for (const auto& [name, bytes] : make()) {
        std::ofstream out(fs::path(corpus) / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

void FuzzStartGame() {
    HeadlessReset();
    ConfigureStartup();
    if (DxLib_Init() == -1) std::abort();
    InitGame();
    // The load functions are called directly instead of through the load scene, which is why
    // assets_loaded is set by hand afterwards.
    if (CallLoadFunctions(load_functions, LOAD_FUNCTION_COUNT) != 0) {
        std::fprintf(stderr, "fuzz: the game's own files failed to load\n");
        std::abort();
    }
    assets_loaded = 1;
}

void FuzzResetGame() {
    CallLoadFunctions(load_functions, LOAD_FUNCTION_COUNT);
}

bool FuzzGameFrame() {
    ClearDrawScreen(NULL);
    // The scene is tested before the step and again after it, because the step may change it. A
    // step that ends in SCENE_ERROR skips drawing and sound; any other departure still finishes
    // its frame before false is returned.
    if (scene < SCENE_TITLE || scene >= SCENE_EXIT) return false;
    RunSceneStep();
    if (scene == SCENE_ERROR) return false;
    DrawScene();
    PlayRequestedSounds();
    return scene > SCENE_LOAD && scene < SCENE_EXIT;
}

namespace {

struct ScriptRun {
    const FuzzStep* steps;
    int count;
    int step;
    int frame; // frames into the current step
    int pumps; // a safety stop for a game that never leaves
};

// Called once per message pump. Steps of 12, 1 and 4 frames use up 17 calls, and the 18th, like
// each later one, presses the close button.
void ScriptHook(void* user) {
    ScriptRun* run = static_cast<ScriptRun*>(user);
    // Counted ahead of the script check, so the limit also covers a game that ignores the close
    // button.
    if (++run->pumps > 5000) HeadlessRequestQuit();
    if (run->step >= run->count) {
        HeadlessPressClose();
        return;
    }
    const FuzzStep& now = run->steps[run->step];
    if (run->frame == 0 && now.key) HeadlessSetKey(now.key, true);
    if (++run->frame >= now.frames) {
        if (now.key) HeadlessSetKey(now.key, false);
        run->step++;
        run->frame = 0;
    }
}

} // namespace

int FuzzRunGame(const FuzzStep* steps, int count) {
    HeadlessReset();
    ScriptRun run{steps, count, 0, 0, 0};
    HeadlessSetFrameHook(ScriptHook, &run);
    const int result = WinMain(nullptr, nullptr, nullptr, 0);
    // The hook holds a pointer to the local run, so it must be removed before this function
    // returns.
    HeadlessSetFrameHook(nullptr, nullptr);
    return result;
}

void FuzzRunFrames(const FuzzStep* steps, int count) {
    for (int i = 0; i < count; i++) {
        if (steps[i].key) HeadlessSetKey(steps[i].key, true);
        bool going = true;
        for (int frame = 0; frame < steps[i].frames && going; frame++) going = FuzzGameFrame();
        // Released before the early return as well, so a key does not stay held into the next
        // script or input.
        if (steps[i].key) HeadlessSetKey(steps[i].key, false);
        if (!going) return;
    }
}

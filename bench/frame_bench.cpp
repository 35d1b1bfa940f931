// The cost of whole game frames: the real loop on the headless backend, from the title
// through the level select into stage 0, with the character walking to and fro. Only the
// frames after the warp-in are timed; the virtual clock makes the pacing sleep free.
#include "kit/headless.h"
#include "kit/kit.h"
#include "shell/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kFirstTimedFrame = 200;
constexpr int kTimedFrames = 600;

struct FrameRun {
    int frame = 0;
    std::chrono::steady_clock::time_point start;
    double seconds = 0;
    int play_frames = 0;
};

void Press(int key, bool down) {
    HeadlessSetKey(key, down);
}

// Before each frame: decide on the title, decide on the level select, then walk.
void OnFrame(void* user) {
    FrameRun& run = *static_cast<FrameRun*>(user);
    int f = run.frame++;
    Press(KIT_KEY_Z, f == 10 || f == 20);
    if (f > 120) {
        bool right = (f / 40) % 2 == 0;
        Press(KIT_KEY_RIGHT, right);
        Press(KIT_KEY_LEFT, !right);
    }
    if (f >= kFirstTimedFrame && f < kFirstTimedFrame + kTimedFrames && scene == SCENE_PLAY)
        run.play_frames++;
    if (f == kFirstTimedFrame) run.start = std::chrono::steady_clock::now();
    if (f == kFirstTimedFrame + kTimedFrames) {
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - run.start).count();
        HeadlessPressClose();
    }
}

void BM_PlayFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path old_dir = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("vitralune-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "save_files");
    fs::create_directories(dir / "edit_files");
    std::error_code ec;
    fs::create_directory_symlink(fs::path(VITRALUNE_GAME_DIR) / "game_files", dir / "game_files",
                                 ec);
    fs::current_path(dir);
    for (auto _ : state) {
        FrameRun run;
        HeadlessReset();
        HeadlessSetFrameHook(OnFrame, &run);
        WinMain(nullptr, nullptr, nullptr, 1);
        HeadlessSetFrameHook(nullptr, nullptr);
        if (run.play_frames != kTimedFrames) state.SkipWithError("the run did not reach play");
        state.SetIterationTime(run.seconds / kTimedFrames);
    }
    fs::current_path(old_dir);
    fs::remove_all(dir, ec);
}

} // namespace

BENCHMARK(BM_PlayFrame)
    ->Iterations(1)
    ->Repetitions(9)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One run of the whole game through WinMain on the headless backend, with a frame hook
// that sees the game between frames and feeds keys; and the default record files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"
#include "shell/scene.h"

inline std::string Words(std::initializer_list<int32_t> words) {
    std::string bytes;
    for (int32_t w : words) {
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<char>((uint32_t(w) >> (8 * i)) & 0xFF));
    }
    return bytes;
}

inline std::string DefaultProgressFile() {
    std::string bytes(212, '\0');
    bytes[101] = 1; // stage 0 unlocked
    bytes.replace(208, 4, Words({99}));
    return bytes;
}

inline std::string DefaultConfigFile() {
    return Words({99, 8, 8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0, 102});
}

// One run of WinMain. `before_frame(k)` runs inside the message pump ahead of frame k
// (k = 0 before the first frame) and may press keys; `scenes[k]` is the scene after frame k.
struct GameRun {
    std::function<void(int)> before_frame = [](int) {};
    std::vector<int32_t> scenes;
    std::vector<uint32_t> clock; // the virtual clock at each pump
    int pumps = 0;
    int result = 0;
};

inline void OnPump(void* user) {
    GameRun& run = *static_cast<GameRun*>(user);
    if (run.pumps > 0) run.scenes.push_back(scene);
    run.clock.push_back(HeadlessNow());
    run.before_frame(run.pumps);
    run.pumps++;
    if (run.pumps > 3000) HeadlessRequestQuit(); // a game that never ends fails the test
}

inline void Start(GameRun& run, bool answer_yes = false, std::vector<int> display_widths = {}) {
    HeadlessReset();
    HeadlessSetAnswerYes(answer_yes);
    const std::vector<int> heights(display_widths.size(), 768);
    HeadlessSetDisplayModes(display_widths.data(), heights.data(), int(display_widths.size()));
    HeadlessSetFrameHook(OnPump, &run);
    run.result = WinMain(nullptr, nullptr, nullptr, 0);
    HeadlessSetFrameHook(nullptr, nullptr);
}

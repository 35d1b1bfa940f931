// Drives the menus frame by frame through the input record, as ReadInput would fill it.
#pragma once

#include "menus/config_menu.h"
#include "menus/ending.h"
#include "menus/level_select.h"
#include "menus/progress.h"
#include "menus/title.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"

#include <cstring>
#include <string>

struct Held {
    int32_t dx = 0;
    int32_t dy = 0;
    bool decide = false;
};

inline void SetInput(Held held) {
    std::memset(&input, 0, sizeof input);
    input.dx = held.dx;
    input.dy = held.dy;
    input.diagonal = held.dx != 0 && held.dy != 0;
    input.buttons[BUTTON_DECIDE] = held.decide ? 1 : 0;
}

// One frame of the title scene with pending sound requests cleared first, so a test sees
// only what this frame asked for.
inline void TitleFrame(Held held = {}) {
    std::memset(se_requests, 0, sizeof se_requests);
    SetInput(held);
    UpdateTitle();
}

// A later load phase: state reset only, no files, and both cursor slots latched as after a
// load (a held button must be released before it acts).
inline void MenusLoadPhase() {
    assets_loaded = 1;
    scene = SCENE_TITLE;
    std::memset(&progress, 0, sizeof progress);
    progress.stage_unlocked[0] = 1;
    LoadFonts();
    LoadTitle();
    LoadLevelSelect();
    LoadConfigMenu();
    LoadEnding();
    std::memset(se_requests, 0, sizeof se_requests);
}

// A press: one frame released, then one frame held.
inline void Press(Held held) {
    TitleFrame();
    TitleFrame(held);
}

constexpr Held UP{0, -1, false};
constexpr Held DOWN{0, 1, false};
constexpr Held LEFT{-1, 0, false};
constexpr Held RIGHT{1, 0, false};
constexpr Held DECIDE{0, 0, true};

// A mono 16-bit WAV of one constant level, long enough to loop quietly under a test.
inline std::string ConstantWave(int16_t level, int frames) {
    std::string body;
    for (int i = 0; i < frames; i++) {
        body.push_back(static_cast<char>(level & 0xFF));
        body.push_back(static_cast<char>((level >> 8) & 0xFF));
    }
    auto word = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; i++) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return s;
    };
    return "RIFF" + word(36 + static_cast<uint32_t>(body.size()), 4) + "WAVEfmt " + word(16, 4) +
           word(1, 2) + word(1, 2) + word(44100, 4) + word(88200, 4) + word(2, 2) + word(16, 2) +
           "data" + word(static_cast<uint32_t>(body.size()), 4) + body;
}

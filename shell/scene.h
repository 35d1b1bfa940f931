// The scene value that drives the frame loop, and the load phase's own globals.
#pragma once

#include <cstdint>

constexpr int32_t SCENE_START = 10;      // one frame of the loading picture
constexpr int32_t SCENE_LOAD = 20;       // the six-frame load phase
constexpr int32_t SCENE_TITLE = 30;      // title menu and its submenus
constexpr int32_t SCENE_TRANSITION = 40; // the tile wipe
constexpr int32_t SCENE_PLAY = 50;
constexpr int32_t SCENE_EDITOR = 60;
constexpr int32_t SCENE_ENDING = 90;
constexpr int32_t SCENE_EXIT = 9999;      // the title menu's exit item: saving exit
constexpr int32_t SCENE_LOAD_FAILED = -1; // shows the error pictures next frame
constexpr int32_t SCENE_ERROR = -99;      // ends the program after a key, writes nothing

// The validity word of every record file (screen, progress, configuration, user map).
constexpr int32_t VALID_MARK = 99;

extern int32_t scene;
extern int32_t load_frame;    // 0..5, the frame of the load phase
extern int32_t load_result;   // 0, or -1 once any load function failed (never cleared)
extern int32_t assets_loaded; // 0 until the load functions have run once, then 1

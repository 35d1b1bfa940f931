// The frame loop: load phase, scene step, soft reset, exits and pacing. WinMain is in kit/kit.h.
#pragma once

#include <cstdint>

using LoadFunction = int32_t (*)();
constexpr int32_t LOAD_FUNCTION_COUNT = 18;

// The load phase's functions in the order it calls them (the order never changes).
extern const LoadFunction load_functions[LOAD_FUNCTION_COUNT];

// Calls every function of the table, also after a failure; -1 when any returned nonzero.
int32_t CallLoadFunctions(const LoadFunction* functions, int32_t count);
// One frame of SCENE_LOAD.
void UpdateLoadPhase();
// The scene step of one frame: the current scene's input and update, or the loading or
// error pictures.
void RunSceneStep();

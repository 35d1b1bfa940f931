// The play scene: its state machine, its copy of the input with one latch per button,
// the resets that start a stage.
#pragma once

#include <cstdint>

constexpr int32_t PLAY_ENTER = 0;
constexpr int32_t PLAY_FIND_FALLS = 1;
constexpr int32_t PLAY_FALL = 2;
constexpr int32_t PLAY_BREAK = 5;
constexpr int32_t PLAY_BOMBS = 6;
constexpr int32_t PLAY_STORE_UNDO = 8;
constexpr int32_t PLAY_IDLE = 9;
constexpr int32_t PLAY_WALK = 10;
constexpr int32_t PLAY_ELEVATOR = 12;
constexpr int32_t PLAY_AIM = 15;
constexpr int32_t PLAY_MAKE = 16;
constexpr int32_t PLAY_PUNCH = 17;
constexpr int32_t PLAY_SLIDE = 18;
constexpr int32_t PLAY_DYING = 19;
constexpr int32_t PLAY_CLEAR = 22;
constexpr int32_t PLAY_PAUSE = 31;
constexpr int32_t PLAY_QUIT = 99;
constexpr int32_t PLAY_ENDING = 9999;

struct PlayInput {
    int32_t dx;
    int32_t dy;
    int32_t decide_held;
    int32_t punch_held;
    int32_t pause_held;
    int32_t undo_held;
    int32_t redo_held;
    int32_t decide_latch; // 1 once a press was acted on, 0 from the first frame it is up
    int32_t punch_latch;
    int32_t pause_latch;
    int32_t undo_latch;
    int32_t redo_latch;
};

extern int32_t play_state;
extern PlayInput play_input;

int32_t ResetPlayInput(); // load function: PLAY_ENTER, copies 0, latches 1
void ResetPlayState(int32_t full);
void StartStage(int32_t stage, int32_t from_edit_map);
void UpdatePlay();

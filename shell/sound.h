// Music and sound effects: the slot tables, the request flags and the calls that play them.
// Code never plays an effect itself: it sets its flag in se_requests and the frame loop
// plays every flagged effect once (PlayRequestedSounds). Music goes only through PlayBgm.
#pragma once

#include <cstdint>

// Sound-effect slots (index of se_handles and se_requests).
constexpr int32_t SE_CURSOR = 0;
constexpr int32_t SE_DECIDE = 1;
constexpr int32_t SE_WARP = 2;
constexpr int32_t SE_CLIMB = 3;
constexpr int32_t SE_LAND = 4;
constexpr int32_t SE_PLAYER_BREAK = 5;
constexpr int32_t SE_MAKE = 6;
constexpr int32_t SE_PUNCH_SWING = 7;
constexpr int32_t SE_PUNCH_HIT = 8;
constexpr int32_t SE_PUNCH_BIG = 9;
constexpr int32_t SE_STONE = 10;
constexpr int32_t SE_CHIP_HIT = 11;
constexpr int32_t SE_JELLY = 12;
constexpr int32_t SE_CHIP_BREAK = 13;
constexpr int32_t SE_BOMB = 14;
constexpr int32_t SE_ELEVATOR = 15;
constexpr int32_t SE_SWEEP = 16;
constexpr int32_t SE_SPIKES = 17;
constexpr int32_t SE_SLOT_COUNT = 20; // slots 18 and 19 hold no sound
constexpr int32_t SE_LOADED_COUNT = 18;

// Music slots (index of bgm_handles). 0 and 9 hold no piece and stop the music like 99.
constexpr int32_t BGM_NONE = 0;
constexpr int32_t BGM_STAGE_1 = 1;
constexpr int32_t BGM_STAGE_2 = 2;
constexpr int32_t BGM_STAGE_3 = 3;
constexpr int32_t BGM_STAGE_4 = 4;
constexpr int32_t BGM_STAGE_5 = 5;
constexpr int32_t BGM_WORLD_END = 6;
constexpr int32_t BGM_FINAL_WORLD = 7;
constexpr int32_t BGM_ENDING = 8; // plays once, then falls silent
constexpr int32_t BGM_STOP = 99;
constexpr int32_t BGM_SLOT_COUNT = 10;

extern int32_t bgm_handles[BGM_SLOT_COUNT]; // kit sound handles; slots 0 and 9 stay 0
extern int32_t current_bgm;                 // slot playing, 0 for none
extern int32_t se_handles[SE_SLOT_COUNT];   // kit sound handles; slots 18 and 19 stay 0
extern int32_t se_requests[SE_SLOT_COUNT];  // 1: play this effect at the end of the frame

// Kit volume (0..255) of a volume step: step x 16, at most 255. The step is first held to
// 0..16 so that any value taken from config.dat gives a sane volume.
int32_t VolumeOfStep(int32_t step);

// Load function of the load phase: stops the music and drops pending requests every time;
// loads the eight pieces and eighteen effects only on the first run. 0, or -1 when a sound
// fails to load (the sounds after it are not loaded).
int32_t LoadSounds();

// Starts the piece of a music slot from its beginning (slot 8 once, others looping) at the
// configured music volume; 0, 9, 99 and any slot outside 0..9 stop the music.
void PlayBgm(int32_t slot);

// Gives every effect the kit volume of `step`; heard at once.
void SetSeVolume(int32_t step);

// The frame loop's sound step: while the scene lies between 21 and 9998, plays each
// requested effect once from its start and clears every request; in other scenes the
// requests stay pending.
void PlayRequestedSounds();

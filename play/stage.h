// Stage loading: the 100 built-in layouts, the fallback layout and the user maps,
// turned into the board, with the stage's music, background tile and HUD numbers.
#pragma once

#include <cstdint>

constexpr int32_t STAGE_COUNT = 100;
constexpr int32_t LAYOUT_SIZE = 256; // 255 cells row by row, one spare byte

extern const uint8_t (&stage_layouts)[STAGE_COUNT * LAYOUT_SIZE];
extern const uint8_t (&fallback_layout)[LAYOUT_SIZE];

extern int32_t stage_index;      // stage 0..99 or user-map slot 0..14
extern int32_t playing_edit_map; // 1 while a user map is loaded
extern int32_t stage_bgm;        // music slot started when the warp-in ends
extern int32_t stage_bg_tile;    // background tile 0..9

// The layout of a stage 0..99 (no range test: its caller clamps).
const uint8_t* GetStageLayout(int32_t stage);
// Fills the reset board from a built-in stage (from_edit_map 0) or a user map (1).
void LoadStage(int32_t number, int32_t from_edit_map);
// The music slot of a built-in stage 0..99.
int32_t GetStageBgm(int32_t stage);

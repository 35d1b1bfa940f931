// The 40-frame tile wipe between scenes.
#pragma once

#include <cstddef>
#include <cstdint>

struct TransitionTile {
    int32_t x;
    int32_t y;
    int32_t frame;   // 0 open .. 8 closed
    int32_t picture; // the handle of that frame
};
static_assert(sizeof(TransitionTile) == 16);

constexpr int32_t TRANSITION_COLUMNS = 12;
constexpr int32_t TRANSITION_ROWS = 10;
constexpr int32_t TRANSITION_FRAME_COUNT = 9;
constexpr int32_t TRANSITION_HALF_FRAMES = 20;

// Column by column: transition_tiles[column][row] lies at (16 + 24 column, 24 row).
extern TransitionTile transition_tiles[TRANSITION_COLUMNS][TRANSITION_ROWS];
extern int32_t transition_frames[TRANSITION_FRAME_COUNT];
extern int32_t frame_overlay; // the decorative frame over every screen from the title on
extern int32_t white_color;
extern int32_t shown_scene;  // the scene kept alive behind the tiles
extern int32_t next_scene;   // the target
extern int32_t wipe_timer;   // 0..19 within the current half
extern int32_t wipe_opening; // 0 closing, 1 opening
extern int32_t clear_flash;  // 1 asks for the one-frame white flash of a stage clear

int32_t LoadTransition();
void StartTransition(int32_t target);
void UpdateTransition();
void DrawTransition();

// Walking, turning and climbing, one cell per held horizontal direction.
#pragma once

#include <cstdint>

// action_kind of a move.
constexpr int32_t MOVE_NONE = 0;
constexpr int32_t MOVE_WALK = 1;
constexpr int32_t MOVE_TURN = 2;
constexpr int32_t MOVE_CLIMB = 3;

constexpr int32_t WALK_FRAMES = 10;
constexpr int32_t TURN_FRAMES = 10;
constexpr int32_t CLIMB_FRAMES = 24;

struct WalkFrame {
    int32_t dx;      // pixels forward
    int32_t advance; // 1: the next picture of the four-picture cycle
};
// Frames 1 to 9; the walk's last frame snaps onto the new cell (WALK_END_PIXELS).
inline constexpr WalkFrame walk_frames[WALK_FRAMES] = {
    {0, 0}, {1, 1}, {2, 0}, {1, 0}, {2, 0}, {2, 0}, {1, 1}, {2, 0}, {1, 0}, {2, 0},
};
constexpr int32_t WALK_END_PIXELS = 2;

struct ClimbFrame {
    int32_t dx;     // pixels forward
    int32_t dy;     // pixels, upward negative
    int32_t row;    // picture row of player_sprites, -1 to keep the picture
    int32_t column; // picture column
};
// Frames 1 to 23; the last frame puts the character on its new cell.
inline constexpr ClimbFrame climb_frames[CLIMB_FRAMES] = {
    {0, 0, -1, 0},  {0, 0, 3, 0},  {0, 0, -1, 0},  {0, -1, 3, 1},  {0, -1, -1, 0}, {0, -2, -1, 0},
    {0, -2, -1, 0}, {0, -2, 3, 2}, {1, -2, -1, 0}, {0, -2, -1, 0}, {1, -2, -1, 0}, {1, -1, -1, 0},
    {1, -1, -1, 0}, {1, -1, 3, 3}, {1, -1, -1, 0}, {2, 0, -1, 0},  {2, 1, -1, 0},  {2, 0, -1, 0},
    {2, 1, -1, 0},  {0, 0, 3, 4},  {1, 0, -1, 0},  {0, 0, -1, 0},  {1, 0, -1, 0},  {0, 0, 1, 0},
};

// Chooses the move for the held direction and enters PLAY_WALK for any real move.
void BeginWalk();
// One frame of the move; sets the next play state when it ends.
void UpdateWalk();

// The character: its record, its pictures, the carrying rule, resets, the idle animation,
// the pose while falling, the spikes hit and its drawing.
#pragma once

#include <cstdint>

constexpr int32_t MAKE_SLOT_COUNT = 15;
constexpr int32_t PLAYER_SPRITE_COUNT = 144; // 12 by 12
constexpr int32_t MAKE_SPRITE_COUNT = 72;    // 8 by 9
constexpr int32_t OFF_CANVAS_X = -9999;      // a record that is free or not shown

struct MakeSlot {
    int32_t x; // OFF_CANVAS_X while the slot is not part of a run
    int32_t y;
    int32_t col;
    int32_t row;
    int32_t shape;   // make_sprites index of the first picture of the slot's row
    int32_t picture; // handle drawn
};

struct PlayerState {
    int32_t combo_timer; // frames since the last counted hard punch
    int32_t pose_offset; // column offset of the carrying pictures (6)
    int32_t aim_blocked; // a cell of the chosen chip-making run is occupied
    int32_t idle_frame;  // next idle picture 0..5
    int32_t x;           // centre of the picture; 16 * (col + 2) at rest
    int32_t y;           // centre of the picture; 16 * row + 8 at rest
    int32_t col;
    int32_t row;
    int32_t facing;       // +1 right, -1 left
    int32_t action_frame; // frame counter of the current action
    int32_t anim_step;    // walk picture, ride direction, aim phase, warp jump step
    int32_t action_kind;  // walk, ride or punch kind, or the aim cursor
    int32_t action_aux;   // first picture of a move's row, warp picture column, aim decision
    int32_t sprite;       // picture drawn this frame
    int32_t run_length;   // cells of a chip-making run 1..15
    int32_t punch_combo;  // counted hard punches 0..7
    MakeSlot make_slots[MAKE_SLOT_COUNT];
    int32_t dying_timer;  // frames since the hit, counted by play
    int32_t idle_counter; // idle clock in frames
};

extern PlayerState player;
extern int32_t player_dying;  // hit; breaks after the blink
extern int32_t player_broken; // broken; only undo, redo and the pause menu remain
extern int32_t player_sprites[PLAYER_SPRITE_COUNT];
extern int32_t sprite_row_stride; // 12 pictures per row
extern int32_t make_sprites[MAKE_SPRITE_COUNT];

// The picture at (row, column) of the character sheet.
inline int32_t PlayerSprite(int32_t row, int32_t column) {
    return player_sprites[row * sprite_row_stride + column];
}

int32_t LoadPlayerGraphics();
void ResetPlayer(int32_t pose_only);
int32_t GetPlayerPoseColumn();
int32_t GetStandingPicture(); // row 1 at the carrying column
void SetPlayerFallPose(int32_t carrying, int32_t row, int32_t floor_falling, int32_t moving);
int32_t CheckSpikesUnderPlayer();
void MarkPlayerHit();
void StartSpikesHit(); // the spikes effect, then MarkPlayerHit
void UpdateIdleAnimation();
void ResetIdleAnimation();
void DrawPlayer();

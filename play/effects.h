// The effect pool: short animations over the play screen, started once and then left to
// play out, in a fixed chain of records drawn in two layers.
#pragma once

#include <cstdint>

constexpr int32_t EFFECT_STONE = 0;
constexpr int32_t EFFECT_MAKE = 1;
constexpr int32_t EFFECT_PUNCH = 2;
constexpr int32_t EFFECT_BREAK = 5;
constexpr int32_t EFFECT_BOMB = 6;
constexpr int32_t EFFECT_BLAST_COVER = 7;
constexpr int32_t EFFECT_BLAST_SPIKES = 8; // a blasted cell of kind k shows type k + 3
constexpr int32_t EFFECT_BLAST_CHIP = 9;
constexpr int32_t EFFECT_BLAST_CHIP_LEFT = 10;
constexpr int32_t EFFECT_BLAST_CHIP_MIDDLE = 11;
constexpr int32_t EFFECT_BLAST_CHIP_RIGHT = 12;
constexpr int32_t EFFECT_BLAST_JELLY = 13;
constexpr int32_t EFFECT_BLAST_JELLY_LEFT = 14;
constexpr int32_t EFFECT_BLAST_JELLY_MIDDLE = 15;
constexpr int32_t EFFECT_BLAST_JELLY_RIGHT = 16;
constexpr int32_t EFFECT_SPIKES = 17;
constexpr int32_t EFFECT_PLAYER_BREAK = 18;
constexpr int32_t EFFECT_SWEEP = 19;
constexpr int32_t EFFECT_WARP = 20;
constexpr int32_t EFFECT_UNDO = 21;
constexpr int32_t EFFECT_UNDO_REFUSED = 22;
constexpr int32_t EFFECT_REDO = 23;
constexpr int32_t EFFECT_REDO_REFUSED = 24;
constexpr int32_t EFFECT_TYPE_COUNT = 25;

constexpr int32_t EFFECT_LAYER_UNDER = 0; // under the character
constexpr int32_t EFFECT_LAYER_OVER = 1;  // over it

constexpr int32_t EFFECT_POOL_SIZE = 223; // record 0 is the chain's head
constexpr int32_t EFFECT_FRAME_ROWS = 30;
constexpr int32_t EFFECT_FRAME_COLUMNS = 30;

struct EffectRecord {
    int32_t active;
    int32_t x; // -9999 while free or finished
    int32_t y;
    int32_t layer;
    int32_t type;
    int32_t frame; // -1 before the first update
    int32_t frame_count;
    int32_t ticks_per_frame;
    int32_t tick;
    int32_t graphic;
    int32_t next; // -1 at the chain's end
};

extern EffectRecord effect_pool[EFFECT_POOL_SIZE];
extern int32_t effect_tail;
extern int32_t effect_draw_lists[2][EFFECT_POOL_SIZE];
extern int32_t effect_draw_counts[2];
extern int32_t effect_frames[EFFECT_FRAME_ROWS][EFFECT_FRAME_COLUMNS];

int32_t LoadEffectGraphics();
void SpawnEffect(int32_t type, int32_t x, int32_t y, int32_t layer);
void UpdateEffects();
void ResetEffects();
void DrawEffects(int32_t layer);

// Bomb waves: each marked bomb blasts the twelve cells within two steps and arms the
// bombs it reaches for the next wave, five frames later.
#pragma once

#include <cstdint>

struct BlastOffset {
    int32_t dx;
    int32_t dy;
};
// The order matters: effects and chains are started in this order.
inline constexpr BlastOffset blast_offsets[12] = {
    {0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0},
    {1, 0},  {2, 0},   {-1, 1}, {0, 1},  {1, 1},  {0, 2},
};

constexpr int32_t BOMB_CHAIN_BASE = 100; // step_frame after a wave that armed bombs
constexpr int32_t BOMB_CHAIN_END = 105;  // ... the next wave comes when it reaches this
constexpr int32_t BOMB_QUIET_END = 30;   // ... the sequence ends here after a quiet wave

// One wave; 1 when it armed a bomb for another wave.
int32_t ExplodeBombs();
// One frame of the sequence; 1 in the frame it ends.
int32_t UpdateBombSequence();

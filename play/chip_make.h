// Chip making: the aim along the row in front of the character, then 17 frames of making.
#pragma once

#include <cstdint>

// Modes of UpdateChipMakeAim.
constexpr int32_t AIM_START = 0;
constexpr int32_t AIM_UPDATE = 1;
constexpr int32_t AIM_CONFIRM = 2;

constexpr int32_t MAKE_FRAMES = 17;
constexpr int32_t AIM_ANIM_STEPS = 24; // 8 pictures of 3 frames

// First picture of a make slot's row of make_sprites.
constexpr int32_t SHAPE_OUTSIDE = 0;
constexpr int32_t SHAPE_SINGLE = 8;
constexpr int32_t SHAPE_LEFT = 16;
constexpr int32_t SHAPE_MIDDLE = 24;
constexpr int32_t SHAPE_RIGHT = 32;
constexpr int32_t SHAPE_BLOCKED = 32; // added to the chosen part's looks while blocked

void UpdateChipMakeAim(int32_t mode);
void UpdateChipMake();

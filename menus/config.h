// The configuration record, save_files/config.dat: volumes, button masks, the fps figure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/input.h"

constexpr int32_t CONFIG_VERSION = 102;
constexpr int32_t VOLUME_STEP_MAX = 16; // a step is played at 16 x step, at most 255
constexpr int32_t DEFAULT_VOLUME_STEP = 8;

struct ConfigRecord {
    int32_t mark;                       // VALID_MARK in a valid file
    int32_t bgm_volume;                 // 0..16
    int32_t se_volume;                  // 0..16
    int32_t button_masks[BUTTON_COUNT]; // one of the pad bits 0x10..0x8000 per game button
    int32_t fps_hidden;                 // 1 hides the frames-per-second figure
    int32_t config_version;
};
static_assert(sizeof(ConfigRecord) == 44);
static_assert(offsetof(ConfigRecord, mark) == 0);
static_assert(offsetof(ConfigRecord, bgm_volume) == 4);
static_assert(offsetof(ConfigRecord, se_volume) == 8);
static_assert(offsetof(ConfigRecord, button_masks) == 12);
static_assert(offsetof(ConfigRecord, fps_hidden) == 36);
static_assert(offsetof(ConfigRecord, config_version) == 40);

inline constexpr const char* CONFIG_RECORD_PATH = "save_files/config.dat";

extern ConfigRecord config;

// Reads save_files/config.dat or sets the defaults, applies the version rule and brings
// every value into range (volumes 0..16, fps_hidden 0..1, six distinct button bits).
void LoadConfig();
// Every field its default, mark 99 and version 102 included.
void SetDefaultConfig();

// The progress record, save_files/save.dat: which stages are cleared and unlocked.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t PROGRESS_STAGES = 100;

struct ProgressRecord {
    uint8_t cleared_count; // built-in stages cleared at least once
    uint8_t stage_cleared[PROGRESS_STAGES];
    uint8_t stage_unlocked[PROGRESS_STAGES];
    uint8_t reserved[3]; // never set by the game; kept as read
    int32_t edit_maps_unlocked;
    int32_t mark; // VALID_MARK in a valid file; the record's last word
};
static_assert(sizeof(ProgressRecord) == 212);
static_assert(offsetof(ProgressRecord, cleared_count) == 0);
static_assert(offsetof(ProgressRecord, stage_cleared) == 1);
static_assert(offsetof(ProgressRecord, stage_unlocked) == 101);
static_assert(offsetof(ProgressRecord, reserved) == 201);
static_assert(offsetof(ProgressRecord, edit_maps_unlocked) == 204);
static_assert(offsetof(ProgressRecord, mark) == 208);

inline constexpr const char* PROGRESS_RECORD_PATH = "save_files/save.dat";

extern ProgressRecord progress;

// Reads save_files/save.dat, or sets the defaults when it is missing, short or unmarked.
void LoadProgress();
// Only stage 0 unlocked, nothing cleared; the reserved bytes and the mark are left alone.
void SetDefaultProgress();

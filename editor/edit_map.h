// The user-map record: one global image of edit_files/map_NN.dat, shared by the user-map
// menu (its scan buffer), the editor and stage loading. Every user reads the file it needs
// into it right before using it.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t EDIT_MAP_COUNT = 15;       // slots 0..14, files map_01..map_15
constexpr int32_t EDIT_MAP_NAME_LENGTH = 8;  // glyph indexes per name
constexpr int32_t EDIT_MAP_CELL_COUNT = 255; // 17 x 15, row by row
constexpr int32_t EDIT_MAP_VERSION = 1;      // the only map_version the game reads or writes

// What `mark` holds after ReadEditMap besides VALID_MARK (99, also the mark of every file
// the game writes).
constexpr int32_t EDIT_MAP_MARK_NO_FILE = 0;
constexpr int32_t EDIT_MAP_MARK_INVALID = -1;

// Slot statuses of the user-map menu, from the mark of a scan.
constexpr int32_t SLOT_EMPTY = 0; // the file cannot be opened
constexpr int32_t SLOT_VALID = 1;
constexpr int32_t SLOT_INVALID = 2; // opened, but not a map the game could have written

// N, A, N, A, S, H, I and a blank: stands in for a name whose eight glyphs are all equal.
constexpr int32_t DEFAULT_MAP_NAME[EDIT_MAP_NAME_LENGTH] = {13, 0, 13, 0, 18, 7, 8, 45};

// The byte image of a map file: 304 bytes, little-endian, no gaps.
struct EditMapRecord {
    int32_t mark;        // after a read: 0 no file, -1 invalid, 99 valid
    int32_t clear_state; // 0 not cleared since the last save, 1 cleared once, 2 more
    int32_t bgm_choice;  // 0..5, played as music slot bgm_choice + 1
    int32_t bg_tile;     // background tile 0..9 (the editor offers 0..8)
    int32_t map_name[EDIT_MAP_NAME_LENGTH]; // glyph indexes 0..63, 45 a blank
    uint8_t map_version;                    // 1
    uint8_t map_cells[EDIT_MAP_CELL_COUNT]; // cell kinds, byte row x 17 + column
};
static_assert(sizeof(EditMapRecord) == 304);
static_assert(offsetof(EditMapRecord, mark) == 0);
static_assert(offsetof(EditMapRecord, clear_state) == 4);
static_assert(offsetof(EditMapRecord, bgm_choice) == 8);
static_assert(offsetof(EditMapRecord, bg_tile) == 12);
static_assert(offsetof(EditMapRecord, map_name) == 16);
static_assert(offsetof(EditMapRecord, map_version) == 48);
static_assert(offsetof(EditMapRecord, map_cells) == 49);

extern EditMapRecord edit_map;

// Reads slot 0..14 (clamped) into edit_map and leaves the verdict in `mark`: 0 when the
// file cannot be opened, -1 when its mark or version is wrong or it holds a value the
// editor could never have written (tile, music, clear state, a name glyph out of range,
// not exactly one character start inside the border, more than 99 stones), else 99.
// A short file fills only what it has; the rest of the record keeps what it held.
void ReadEditMap(int32_t slot);

// Writes edit_map to slot 0..14 (clamped) through the safe-write helper. cleared 0 is the
// editor's save: clear state 0 and the default-name rule. cleared 1 is a clear in play:
// the clear state advances 0 -> 1 -> 2 -> 2, and nothing is written when edit_map does not
// hold a valid map (the fallback layout was played), so no stale image lands in the slot.
// Returns 0 when the file was written, -1 otherwise (the old file is then left as it was).
int32_t WriteEditMap(int32_t cleared, int32_t slot);

// The default-name rule: eight equal glyphs become DEFAULT_MAP_NAME. Shared with the name entry.
void ApplyDefaultMapName(int32_t name[EDIT_MAP_NAME_LENGTH]);

// The path of a slot's file, "edit_files/map_NN.dat" with NN = slot + 1.
void GetEditMapPath(int32_t slot, char* path, size_t size);

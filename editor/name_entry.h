// The name-entry dialog: an eight-glyph name typed on a 12 x 4 on-screen keyboard over the
// editor. It keeps its name, length, cursor and glyph set after it closes.
#pragma once

#include <cstdint>

#include "editor/edit_map.h"
#include "shell/draw_record.h"

constexpr int32_t NAME_KEY_COUNT = 48;
constexpr int32_t NAME_KEY_COLUMNS = 12;
constexpr int32_t NAME_KEY_ROWS = 4;
constexpr int32_t KEY_BLANK = 45;
constexpr int32_t KEY_DELETE = 46;
constexpr int32_t KEY_END = 47;
constexpr int32_t NAME_ENTRY_CLOSING_FRAMES = 30;

extern int32_t entered_name[EDIT_MAP_NAME_LENGTH];
extern int32_t entered_length; // 0..8
extern int32_t name_key;       // 0..47, column + 12 x row
extern int32_t name_key_decided;
extern int32_t name_entry_open;
extern int32_t name_entry_closing;
extern int32_t name_entry_timer; // 0..29

// name_entry_records
constexpr int32_t NAME_ENTRY_DIALOG = 0;
constexpr int32_t NAME_ENTRY_CURSOR = 1;
constexpr int32_t NAME_ENTRY_LENGTH = 2;
constexpr int32_t NAME_ENTRY_RECORD_COUNT = 3;

extern DrawRecord name_entry_records[NAME_ENTRY_RECORD_COUNT];
extern DrawRecord name_key_records[NAME_KEY_COUNT];
extern DrawRecord name_glyph_records[EDIT_MAP_NAME_LENGTH];
extern int32_t name_length_pictures[EDIT_MAP_NAME_LENGTH + 1]; // by entered_length

int32_t LoadNameEntry();
// One frame; returns the editor's next mode: 2 while the dialog is open, 0 once it closed.
int32_t UpdateNameEntry();
void UpdateNameEntryInput();
void SetNameEntryName(const int32_t name[EDIT_MAP_NAME_LENGTH]);
void ResetNameEntry();
void DrawNameEntry();

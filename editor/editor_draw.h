// The editor's pictures and the records drawn around the grid. The editor's modes change
// the records; DrawEditor draws them in a fixed order.
#pragma once

#include <cstdint>

#include "shell/draw_record.h"

constexpr int32_t EDIT_KIND_PICTURE_COUNT = 32;
constexpr int32_t EDIT_TILE_FRAME_FIRST = 16; // frame 16 + t: background tile t
constexpr int32_t EDIT_BORDER_WALL_FRAME = 31;
constexpr int32_t EDIT_CURSOR_FRAME_COUNT = 8;

extern int32_t edit_kind_pictures[EDIT_KIND_PICTURE_COUNT];
extern int32_t menu_bar_pictures[2]; // saved, unsaved changes
extern int32_t edit_cursor_frames[EDIT_CURSOR_FRAME_COUNT];
extern int32_t palette_marks[2]; // paint kind, background tile

// editor_records
constexpr int32_t EDITOR_RECORD_BAR_TOP = 0;
constexpr int32_t EDITOR_RECORD_BAR_BOTTOM = 1;
constexpr int32_t EDITOR_RECORD_MENU_BAR = 2;
constexpr int32_t EDITOR_RECORD_MENU_CURSOR = 3;
constexpr int32_t EDITOR_RECORD_STONE_ONES = 4;
constexpr int32_t EDITOR_RECORD_STONE_TENS = 5;
constexpr int32_t EDITOR_RECORD_PAINT_CURSOR = 6;
constexpr int32_t EDITOR_RECORD_BOARD_CURSOR = 7;
constexpr int32_t EDITOR_RECORD_HELP = 8;
constexpr int32_t EDITOR_RECORD_KEY_DECIDE = 9;
constexpr int32_t EDITOR_RECORD_KEY_PUNCH = 10;
constexpr int32_t EDITOR_RECORD_KEY_PAUSE = 11;
constexpr int32_t EDITOR_RECORD_KEY_EDIT_BACK = 12;
constexpr int32_t EDITOR_RECORD_MUSIC_DIGIT = 13;
constexpr int32_t EDITOR_RECORD_MUSIC_WINDOW = 14;
constexpr int32_t EDITOR_RECORD_MUSIC_WINDOW_DIGIT = 15;
constexpr int32_t EDITOR_RECORD_MUSIC_LEFT = 16;  // glyph 59
constexpr int32_t EDITOR_RECORD_MUSIC_RIGHT = 17; // glyph 58
constexpr int32_t EDITOR_RECORD_LEAVE = 18;
constexpr int32_t EDITOR_RECORD_LEAVE_CURSOR = 19;
constexpr int32_t EDITOR_RECORD_PALETTE = 20;
constexpr int32_t EDITOR_RECORD_KIND_MARK = 21;
constexpr int32_t EDITOR_RECORD_TILE_MARK = 22;
constexpr int32_t EDITOR_RECORD_PALETTE_CURSOR = 23;
constexpr int32_t EDITOR_RECORD_NOTICE = 24;
constexpr int32_t EDITOR_RECORD_COUNT = 25;

extern DrawRecord editor_records[EDITOR_RECORD_COUNT];

// The picture an interior cell of this kind shows (an elevator for a kind beyond 15).
int32_t GetEditKindPicture(int32_t kind);
// The two stone-count digits, with a leading zero.
void ShowStoneCount();
// The music window's digit and its two arrows for music_cursor.
void ShowMusicCursor();
// The bottom line's music digit for bgm_choice.
void ShowMusicChoice();
// The tile mark on the palette cell of bg_tile.
void PlaceTileMark();
// The records, cursors and marks in their starting places.
void ResetEditorRecords();

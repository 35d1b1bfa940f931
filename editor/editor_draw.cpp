/*
 * Loads the editor's pictures and draws its scene from the grid cells, edit_map's tile and the
 * editor_records table. The Show and Place functions turn counters and choices into record
 * pictures and positions, and DrawEditor reads the results without changing them. LoadEditor must
 * succeed first, because ResetEditor and the other functions copy handles out of the loaded
 * picture tables. The numbering of the records is also their drawing order, so renumbering one can
 * change what lies on top.
 */
#include "editor/editor_draw.h"

#include "editor/edit_map.h"
#include "editor/editor.h"
#include "play/board.h"
#include "shell/glyphs.h"
#include "shell/scene.h"

int32_t edit_kind_pictures[EDIT_KIND_PICTURE_COUNT];
int32_t menu_bar_pictures[2];
int32_t edit_cursor_frames[EDIT_CURSOR_FRAME_COUNT];
int32_t palette_marks[2];
DrawRecord editor_records[EDITOR_RECORD_COUNT];

namespace {

constexpr int32_t MUSIC_LEFT_GLYPH = 59;
constexpr int32_t MUSIC_RIGHT_GLYPH = 58;
// Index of the last tune; it has to follow MUSIC_CHOICE_COUNT in editor.cpp, or the right arrow
// changes its look at the wrong choice.
constexpr int32_t MUSIC_CHOICE_LAST = 5;

// Where each record lies when the editor starts.
constexpr int32_t RECORD_PLACES[EDITOR_RECORD_COUNT][2] = {
    {24, 0},  {24, 230}, {24, 1},   {24, 1},   {288, 1},   {280, 1},   {40, 16},
    {40, 16}, {22, 231}, {24, 231}, {72, 231}, {136, 231}, {192, 231}, {286, 231},
    {40, 16}, {96, 28},  {84, 28},  {108, 28}, {40, 80},   {216, 108}, {40, 16},
    {80, 24}, {80, 56},  {80, 24},  {80, 84},
};

// Picks the picture of one decimal digit. For 37 at the tens place, 37 / 10 gives 3; 5 is not
// above 9, so its tens digit is the zero picture. Negative values give zero as well.
int32_t Digit(int32_t value, int32_t place) {
    int32_t power = powers_of_ten[place];
    return value > power - 1 ? digit_sprites[(value / power) % 10] : digit_sprites[0];
}

// Returns the handle so that the caller can test for -1 or share it. A failed load leaves the
// record's picture as it was.
int32_t LoadPicture(const char* path, int32_t record) {
    int32_t picture = LoadGraph(path);
    if (picture != -1 && record >= 0) editor_records[record].picture = picture;
    return picture;
}

} // namespace

// Both clamps keep the index within the kind frames, so a stray kind cannot show a background tile
// or read outside the table.
int32_t GetEditKindPicture(int32_t kind) {
    if (kind < 0) kind = CELL_EMPTY;
    if (kind > CELL_KIND_MAX) kind = CELL_ELEVATOR;
    return edit_kind_pictures[kind];
}

void ShowStoneCount() {
    editor_records[EDITOR_RECORD_STONE_ONES].picture = Digit(stone_count, 0);
    editor_records[EDITOR_RECORD_STONE_TENS].picture = Digit(stone_count, 1);
}

// Choices 0..5 are shown as 1..6. The left arrow at choice 0 and the right arrow at choice 5 take
// their picture from the other glyph set.
void ShowMusicCursor() {
    editor_records[EDITOR_RECORD_MUSIC_WINDOW_DIGIT].picture = Digit(music_cursor + 1, 0);
    editor_records[EDITOR_RECORD_MUSIC_LEFT].picture =
        GetGlyph(MUSIC_LEFT_GLYPH, music_cursor == 0);
    editor_records[EDITOR_RECORD_MUSIC_RIGHT].picture =
        GetGlyph(MUSIC_RIGHT_GLYPH, music_cursor == MUSIC_CHOICE_LAST);
}

void ShowMusicChoice() {
    editor_records[EDITOR_RECORD_MUSIC_DIGIT].picture = Digit(edit_map.bgm_choice + 1, 0);
}

void PlaceTileMark() {
    // The tiles lie in the palette's third row, y = 24 + 16 x 2 = 56, in order from its left edge;
    // tile 3 is at x = 128.
    editor_records[EDITOR_RECORD_TILE_MARK].x = 80 + 16 * edit_map.bg_tile;
    editor_records[EDITOR_RECORD_TILE_MARK].y = 56;
}

void ResetEditorRecords() {
    // RECORD_PLACES is indexed by the record constants, so inserting a record needs a row at the
    // same position there.
    for (int32_t i = 0; i < EDITOR_RECORD_COUNT; ++i) {
        editor_records[i].x = RECORD_PLACES[i][0];
        editor_records[i].y = RECORD_PLACES[i][1];
    }
    editor_records[EDITOR_RECORD_MENU_CURSOR].picture = glyph_sprites[GLYPH_CURSOR];
    editor_records[EDITOR_RECORD_MENU_BAR].picture = menu_bar_pictures[0];
    editor_records[EDITOR_RECORD_PAINT_CURSOR].picture = edit_kind_pictures[CELL_EMPTY];
    editor_records[EDITOR_RECORD_BOARD_CURSOR].picture = edit_cursor_frames[0];
    editor_records[EDITOR_RECORD_PALETTE_CURSOR].picture = edit_cursor_frames[0];
    editor_records[EDITOR_RECORD_KIND_MARK].picture = palette_marks[0];
    editor_records[EDITOR_RECORD_TILE_MARK].picture = palette_marks[1];
    editor_records[EDITOR_RECORD_LEAVE_CURSOR].picture = glyph_sprites[GLYPH_CURSOR];
    editor_records[EDITOR_RECORD_STONE_ONES].picture = digit_sprites[0];
    editor_records[EDITOR_RECORD_STONE_TENS].picture = digit_sprites[0];
    editor_records[EDITOR_RECORD_MUSIC_DIGIT].picture = digit_sprites[1];
    editor_records[EDITOR_RECORD_MUSIC_WINDOW_DIGIT].picture = digit_sprites[1];
    editor_records[EDITOR_RECORD_MUSIC_LEFT].picture = glyph_sprites_hi[MUSIC_LEFT_GLYPH];
    editor_records[EDITOR_RECORD_MUSIC_RIGHT].picture = glyph_sprites[MUSIC_RIGHT_GLYPH];
}

// Loads the pictures while assets_loaded is 0 and resets the editor on every successful call. The
// first failed load returns -1 at once, before the reset.
int32_t LoadEditor() {
    if (assets_loaded == 0) {
        if (LoadDivGraph("game_files/graph/edit/chip_edit_04.png", 32, 16, 2, 16, 16,
                         edit_kind_pictures) == -1) {
            return -1;
        }
        if (LoadDivGraph("game_files/graph/edit/mes_edit_005.png", 2, 1, 2, 272, 8,
                         menu_bar_pictures) == -1) {
            return -1;
        }
        if (LoadDivGraph("game_files/graph/edit/chip_edit_01.png", 8, 8, 1, 16, 16,
                         edit_cursor_frames) == -1) {
            return -1;
        }
        if (LoadPicture("game_files/graph/edit/mes_edit_006.png", EDITOR_RECORD_HELP) == -1)
            return -1;
        if (LoadPicture("game_files/graph/edit/mes_edit_009.png", EDITOR_RECORD_NOTICE) == -1) {
            return -1;
        }
        if (LoadPicture("game_files/graph/edit/chip_edit_03.png", EDITOR_RECORD_PALETTE) == -1) {
            return -1;
        }
        if (LoadDivGraph("game_files/graph/edit/chip_edit_02.png", 2, 2, 1, 16, 16,
                         palette_marks) == -1) {
            return -1;
        }
        if (LoadPicture("game_files/graph/edit/mes_edit_007.png", EDITOR_RECORD_MUSIC_WINDOW) ==
            -1) {
            return -1;
        }
        if (LoadPicture("game_files/graph/edit/mes_edit_008.png", EDITOR_RECORD_LEAVE) == -1) {
            return -1;
        }
        int32_t bar =
            LoadPicture("game_files/graph/game/glass_chip_bar.png", EDITOR_RECORD_BAR_TOP);
        if (bar == -1) return -1;
        editor_records[EDITOR_RECORD_BAR_BOTTOM].picture = bar;
        // Positions depend only on the index, so they are set here and ResetEditor does not touch
        // them. Column 2, row 3 lies at 56, 48.
        for (int32_t column = 0; column < BOARD_COLUMNS; ++column) {
            for (int32_t row = 0; row < BOARD_ROWS; ++row) {
                editor_grid[column * BOARD_ROWS + row].x = 24 + 16 * column;
                editor_grid[column * BOARD_ROWS + row].y = 16 * row;
            }
        }
    }
    ResetEditor();
    return 0;
}

void DrawEditor() {
    // edit_map is shared with the menu's scan; never let a stray value index the sheet.
    int32_t bg_tile = edit_map.bg_tile >= 0 && edit_map.bg_tile <= 9 ? edit_map.bg_tile : 0;
    int32_t tile = edit_kind_pictures[EDIT_TILE_FRAME_FIRST + bg_tile];
    for (const EditorCell& cell : editor_grid) DrawGraph(cell.x, cell.y, tile, TRUE);
    // A second full pass, so every tile lies beneath every cell picture and shows through its
    // transparent parts.
    for (const EditorCell& cell : editor_grid) DrawGraph(cell.x, cell.y, cell.graphic, TRUE);
    for (int32_t i = EDITOR_RECORD_BAR_TOP; i <= EDITOR_RECORD_STONE_TENS; ++i) {
        DrawRecordGraph(editor_records[i]);
    }
    // The paint kind is drawn see-through, at 192 of 255, over the cell at the cursor. The blend
    // mode stays in force until changed, so it is reset before the next records are drawn.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 192);
    DrawRecordGraph(editor_records[EDITOR_RECORD_PAINT_CURSOR]);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    for (int32_t i = EDITOR_RECORD_BOARD_CURSOR; i <= EDITOR_RECORD_MUSIC_DIGIT; ++i) {
        DrawRecordGraph(editor_records[i]);
    }
    int32_t first = 0;
    // An empty range: in the menu, paint and name modes the last loop draws nothing. Each window's
    // records must keep consecutive numbers for the ranges below to hold.
    int32_t last = -1;
    if (editor_mode == EDITOR_MUSIC) {
        first = EDITOR_RECORD_MUSIC_WINDOW;
        last = EDITOR_RECORD_MUSIC_RIGHT;
    } else if (editor_mode == EDITOR_LEAVE_ASK) {
        first = EDITOR_RECORD_LEAVE;
        last = EDITOR_RECORD_LEAVE_CURSOR;
    } else if (editor_mode == EDITOR_PALETTE) {
        first = EDITOR_RECORD_PALETTE;
        last = EDITOR_RECORD_PALETTE_CURSOR;
    } else if (editor_mode == EDITOR_NOTICE) {
        first = EDITOR_RECORD_NOTICE;
        last = EDITOR_RECORD_NOTICE;
    }
    for (int32_t i = first; i <= last; ++i) DrawRecordGraph(editor_records[i]);
}

/*
 * Turns cursor movement and button presses into changes of the grid, the paint kind and the
 * background tile. UpdatePaint paints, picks up the kind under the cursor, opens the palette or
 * returns to the menu; UpdatePalette chooses a kind or tile and goes back to painting. Both share
 * pause_latch, so the press that opens the palette does not close it while still held. PaintCell
 * keeps stone_count and the start fields in step with the grid, and saving depends on them.
 */
#include "editor/paint.h"

#include "editor/edit_map.h"
#include "editor/editor.h"
#include "editor/editor_draw.h"
#include "play/board.h"
#include "shell/cursor.h"
#include "shell/input.h"
#include "shell/sound.h"

int32_t punch_latch;
int32_t pause_latch;
int32_t edit_back_latch;
int32_t board_cursor_tick;
int32_t board_cursor_frame;
int32_t palette_cursor_tick;
int32_t palette_cursor_frame;

namespace {

// Updates per animation frame; the eight frames make a cycle of 48.
constexpr int32_t CURSOR_TICKS = 6;

bool IsStone(int32_t kind) {
    return kind == CELL_STONE || kind == CELL_COVERED_STONE;
}

// A press acts once: the latch is set when it acts and cleared in a frame that sees the
// button up.
bool TakePress(int32_t button, int32_t& latch) {
    if (input.buttons[button] == 0) {
        latch = 0;
        return false;
    }
    if (latch != 0) return false;
    latch = 1;
    return true;
}

// When the mode is being left, the cursor goes back to frame 0, so it rests on a fixed picture and
// starts afresh next time.
void Animate(bool still_open, int32_t& tick, int32_t& frame, int32_t record) {
    if (still_open) {
        tick = (tick + 1) % CURSOR_TICKS;
        if (tick == 0) frame = (frame + 1) % EDIT_CURSOR_FRAME_COUNT;
    } else {
        tick = 0;
        frame = 0;
    }
    editor_records[record].picture = edit_cursor_frames[frame];
}

void OpenPalette() {
    se_requests[SE_DECIDE] = 1;
    // The cursor opens on the current paint kind: kind 5 is cell 13, column 1, row 1, at 96, 40.
    // The kind mark stays there while the cursor moves away.
    palette_cursor = GetPaletteCellOfKind(paint_kind);
    int32_t x = 80 + 16 * (palette_cursor % PALETTE_COLUMNS);
    int32_t y = 24 + 16 * (palette_cursor / PALETTE_COLUMNS);
    editor_records[EDITOR_RECORD_KIND_MARK].x = x;
    editor_records[EDITOR_RECORD_KIND_MARK].y = y;
    editor_records[EDITOR_RECORD_PALETTE_CURSOR].x = x;
    editor_records[EDITOR_RECORD_PALETTE_CURSOR].y = y;
    editor_mode = EDITOR_PALETTE;
}

void ChoosePaintKind(int32_t kind) {
    paint_kind = kind;
    editor_records[EDITOR_RECORD_PAINT_CURSOR].picture = GetEditKindPicture(kind);
}

} // namespace

// Kinds 0..3 start the first palette row and 4..15 fill the second, so 4 gives cell 12 and 15
// gives cell 23. UpdatePalette does the reverse and must change with it.
int32_t GetPaletteCellOfKind(int32_t kind) {
    return kind < 4 ? kind : kind + 8;
}

void PaintCell(int32_t column, int32_t row) {
    EditorCell& cell = editor_grid[column * BOARD_ROWS + row];
    int32_t kind = paint_kind;
    int32_t old = cell.kind;
    if (IsStone(kind) && !IsStone(old)) {
        // Refused before anything else changes, so count, start and grid stay as they were.
        // Swapping one stone kind for the other leaves the count alone and is allowed at the
        // limit.
        if (stone_count >= EDITOR_MAX_STONES) {
            se_requests[SE_SPIKES] = 1;
            return;
        }
        ++stone_count;
    } else if (!IsStone(kind) && IsStone(old)) {
        --stone_count;
    }
    se_requests[SE_DECIDE] = 1;
    // Must come before the next block. Painting the start over itself then finds start_placed at 0
    // and skips the emptying, which would otherwise wipe the cell, and the last block would not
    // rewrite it because old equals kind.
    if (old == CELL_PLAYER) {
        start_placed = 0;
        start_column = 0;
        start_row = 0;
    }
    if (kind == CELL_PLAYER) {
        if (start_placed == 1) {
            EditorCell& start = editor_grid[start_column * BOARD_ROWS + start_row];
            start.kind = CELL_EMPTY;
            start.graphic = GetEditKindPicture(CELL_EMPTY);
        }
        start_placed = 1;
        start_column = column;
        start_row = row;
    }
    if (old != kind) {
        cell.kind = kind;
        cell.graphic = GetEditKindPicture(kind);
        map_changed = 1;
    }
}

void UpdatePaint() {
    MoveEditCursor(board_cursor, BOARD_CURSOR_COLUMNS, BOARD_CURSOR_ROWS);
    // The cursor counts interior cells, so 1 is added to skip the border: cursor 194 is column 14
    // + 1, row 12 + 1.
    int32_t column = board_cursor % BOARD_CURSOR_COLUMNS + 1;
    int32_t row = board_cursor / BOARD_CURSOR_COLUMNS + 1;
    if (editor_decided == 1) {
        PaintCell(column, row);
    } else if (TakePress(BUTTON_PUNCH, punch_latch)) {
        ChoosePaintKind(editor_grid[column * BOARD_ROWS + row].kind);
        // The branches below are not polled in this frame, so their latches are cleared here
        // instead.
        pause_latch = 0;
        edit_back_latch = 0;
    } else if (TakePress(BUTTON_PAUSE, pause_latch)) {
        OpenPalette();
        edit_back_latch = 0;
    } else if (TakePress(BUTTON_EDIT_BACK, edit_back_latch)) {
        se_requests[SE_DECIDE] = 1;
        editor_mode = EDITOR_MENU;
    }
    int32_t x = 40 + 16 * (board_cursor % BOARD_CURSOR_COLUMNS);
    int32_t y = 16 + 16 * (board_cursor / BOARD_CURSOR_COLUMNS);
    editor_records[EDITOR_RECORD_PAINT_CURSOR].x = x;
    editor_records[EDITOR_RECORD_PAINT_CURSOR].y = y;
    editor_records[EDITOR_RECORD_BOARD_CURSOR].x = x;
    editor_records[EDITOR_RECORD_BOARD_CURSOR].y = y;
    ShowStoneCount();
    Animate(editor_mode == EDITOR_PAINT, board_cursor_tick, board_cursor_frame,
            EDITOR_RECORD_BOARD_CURSOR);
}

void UpdatePalette() {
    MoveMenuCursor(0, palette_cursor, editor_decided, PALETTE_COLUMNS, PALETTE_ROWS, 0, 0, 0);
    int32_t cell = palette_cursor;
    if (editor_decided == 1) {
        // In the first row, cells 0..3 alone hold kinds. Deciding on a cell with neither a kind
        // nor a tile plays SE_MAKE and keeps the palette open.
        bool kind_cell = cell < 4 || (cell >= 12 && cell < PALETTE_FIRST_TILE_CELL);
        bool tile_cell =
            cell >= PALETTE_FIRST_TILE_CELL && cell < PALETTE_FIRST_TILE_CELL + PALETTE_TILE_COUNT;
        if (kind_cell) {
            se_requests[SE_DECIDE] = 1;
            ChoosePaintKind(cell < 4 ? cell : cell - 8);
            editor_mode = EDITOR_PAINT;
        } else if (tile_cell) {
            se_requests[SE_DECIDE] = 1;
            // Choosing the current tile again is no change. The palette stays open after a tile,
            // unlike after a kind.
            if (cell - PALETTE_FIRST_TILE_CELL != edit_map.bg_tile) {
                edit_map.bg_tile = cell - PALETTE_FIRST_TILE_CELL;
                map_changed = 1;
                PlaceTileMark();
            }
        } else {
            se_requests[SE_MAKE] = 1;
        }
    } else if (TakePress(BUTTON_PAUSE, pause_latch)) {
        se_requests[SE_DECIDE] = 1;
        editor_mode = EDITOR_PAINT;
    }
    editor_records[EDITOR_RECORD_PALETTE_CURSOR].x = 80 + 16 * (palette_cursor % PALETTE_COLUMNS);
    editor_records[EDITOR_RECORD_PALETTE_CURSOR].y = 24 + 16 * (palette_cursor / PALETTE_COLUMNS);
    Animate(editor_mode == EDITOR_PALETTE, palette_cursor_tick, palette_cursor_frame,
            EDITOR_RECORD_PALETTE_CURSOR);
}

// The board's cells and the operations that write them.
#include "play/board.h"

#include <cstring>

#include "play/fall.h"
#include "play/player.h"
#include "play/stage.h"
#include "play/support.h"
#include "play/board_draw.h"

BoardCell board_cells[BOARD_CELL_COUNT];
int32_t chip_frames[CHIP_FRAME_COUNT];
CellPosition player_cell;
int32_t stones_total;
int32_t stones_collected;
uint8_t layout_buffer[BOARD_CELL_COUNT];

// Index of the first picture in a kind's row of 23: kind 2 starts at 23, kind 15 at 322. Kind 0
// would give -23, so GiveLook deals with the empty cell before it calls this.
static int32_t RestingBase(uint8_t kind) {
    return (kind - 1) * CHIP_FRAMES_PER_KIND;
}

// Stones, covered stones, chips, bars and jelly shimmer; everything else stands still.
static int32_t KindAnimates(uint8_t kind) {
    return kind == CELL_STONE || kind == CELL_COVERED_STONE ||
           (kind >= CELL_CHIP && kind <= CELL_JELLY_RIGHT);
}

static void ClearRuleState(BoardCell& cell) {
    cell.marked = 0;
    cell.falling = 0;
    cell.stopping = 0;
    cell.bar_span = 0;
    cell.bar_offset = 0;
}

// Derives the whole look from cell.kind, so the kind must be written first. Rule state and
// position are not touched.
static void GiveLook(BoardCell& cell) {
    if (cell.kind == CELL_EMPTY || cell.kind == CELL_PLAYER) {
        cell.anim_base = 0;
        cell.graphic = chip_frames[cell.kind]; // element 0 empty, element 1 the character's
        cell.animated = 0;
        return;
    }
    cell.anim_base = RestingBase(cell.kind);
    cell.graphic = chip_frames[cell.anim_base];
    cell.animated = KindAnimates(cell.kind);
}

void SetRestingLook(int32_t col, int32_t row) {
    GiveLook(CellAt(col, row));
}

void SetStillLook(int32_t col, int32_t row) {
    BoardCell& cell = CellAt(col, row);
    if (cell.kind == CELL_EMPTY) return; // the empty cell has no row of its own
    // The last picture of the kind's row: for kind 6 it is 6 * 23 - 1 = 137, which is 115 + 22.
    // anim_base now points there and not at the row's start, so the cell needs its resting look
    // again before it is animated.
    cell.anim_base = cell.kind * CHIP_FRAMES_PER_KIND - 1;
    cell.graphic = chip_frames[cell.anim_base];
    cell.animated = 0;
}

void EmptyCell(int32_t col, int32_t row) {
    BoardCell& cell = CellAt(col, row);
    cell.kind = CELL_EMPTY;
    GiveLook(cell);
    ClearRuleState(cell);
}

// A kind above CELL_KIND_MAX becomes an elevator. Rule state and the cell's x and y stay as they
// were. Each call with a stone kind adds to stones_total, even over a stone already there, so the
// total has to be zeroed before a board is filled anew.
void SetCell(uint8_t kind, int32_t col, int32_t row) {
    if (kind > CELL_KIND_MAX) kind = CELL_ELEVATOR;
    BoardCell& cell = CellAt(col, row);
    cell.kind = kind;
    GiveLook(cell);
    if (kind == CELL_PLAYER) {
        // The centre of the cell: home x 24 + 16 * col plus 8, home y plus 8. Column 7 gives x 144
        // and facing 1, column 8 gives 160 and facing -1.
        player.x = 16 * col + 32;
        player.y = 16 * row + 8;
        player.col = col;
        player.row = row;
        player.facing = player.x < 160 ? 1 : -1;
        player.sprite = player_sprites[0];
        player_cell = {col, row};
    }
    if (kind == CELL_STONE || kind == CELL_COVERED_STONE) stones_total++;
}

// Moves only the board's side of the character; player.x and player.y are left alone. The target
// must differ from player_cell: the old cell is emptied after the new one is written, so a move
// onto itself would erase the character.
void MovePlayerCell(int32_t col, int32_t row) {
    BoardCell& cell = CellAt(col, row);
    cell.kind = CELL_PLAYER;
    GiveLook(cell);
    ClearRuleState(cell);
    EmptyCell(player_cell.col, player_cell.row);
    player_cell = {col, row};
}

// Shifts the cell 2 pixels up or down, or leaves y alone when picture_only is 1. The picture
// follows the direction either way: an elevator with anim_base 322 shows 323 going up, 324 going
// down and 322 at direction 0.
void OffsetCellY(int32_t col, int32_t row, int32_t direction, int32_t picture_only) {
    BoardCell& cell = CellAt(col, row);
    if (picture_only != 1) cell.y += 2 * direction;
    int32_t frame = direction < 0 ? 1 : direction > 0 ? 2 : 0;
    cell.graphic = chip_frames[cell.anim_base + frame];
}

void SettleElevator(int32_t col, int32_t row, int32_t direction) {
    EmptyCell(col, row);
    // EmptyCell keeps y, so the height shifted by the ride is put back here; the emptied cell
    // would otherwise be drawn off its row.
    CellAt(col, row).y = CellHomeY(row);
    BoardCell& target = CellAt(col, row + direction);
    target.kind = CELL_ELEVATOR;
    GiveLook(target);
}

void SetMadeChip(int32_t col, int32_t row, int32_t span, int32_t offset) {
    BoardCell& cell = CellAt(col, row);
    // With span 2, offsets 0, 1 and 2 give the left, middle and right piece. Span 0 is tested
    // first, since a single chip also has offset 0. The kind must be set before SetStillLook,
    // which picks the picture from it.
    cell.kind = span == 0        ? CELL_CHIP
                : offset == 0    ? CELL_CHIP_LEFT
                : offset == span ? CELL_CHIP_RIGHT
                                 : CELL_CHIP_MIDDLE;
    SetStillLook(col, row);
    cell.bar_span = span;
    cell.bar_offset = offset;
}

// Both columns come before both rows in the arguments. Look and rule state move, but x and y stay
// with their cells, so a caller that shifted a position must restore it itself. Source and target
// must differ, because the source is emptied last.
void MoveCell(int32_t from_col, int32_t to_col, int32_t from_row, int32_t to_row) {
    BoardCell& from = CellAt(from_col, from_row);
    BoardCell& to = CellAt(to_col, to_row);
    to.kind = from.kind;
    to.graphic = from.graphic;
    to.anim_base = from.anim_base;
    to.animated = from.animated;
    to.marked = from.marked;
    to.falling = from.falling;
    to.stopping = from.stopping;
    to.bar_span = from.bar_span;
    to.bar_offset = from.bar_offset;
    EmptyCell(from_col, from_row);
}

// Bar families: 0 none, 1 chips, 2 jelly. Place: 0 single, 1 left, 2 middle, 3 right.
static int32_t BarFamily(uint8_t kind) {
    return IsChipKind(kind) ? 1 : IsJellyKind(kind) ? 2 : 0;
}
static int32_t BarPlace(uint8_t kind) {
    return IsChipKind(kind) ? kind - CELL_CHIP : IsJellyKind(kind) ? kind - CELL_JELLY : -1;
}
// Turns a family and place back into a kind, which works because each family's four kinds are
// consecutive: jelly, place 3 is 10 + 3 = 13. Any family but 1 gives jelly, so family 0 must be
// ruled out first.
static uint8_t BarKind(int32_t family, int32_t place) {
    return static_cast<uint8_t>((family == 1 ? CELL_CHIP : CELL_JELLY) + place);
}

// A piece links right when its right neighbour is a middle or right end of its family.
static bool LinksRight(int32_t col, int32_t row, int32_t family) {
    if (col + 1 >= BOARD_COLUMNS) return false;
    uint8_t k = CellAt(col + 1, row).kind;
    return BarFamily(k) == family && (BarPlace(k) == 2 || BarPlace(k) == 3);
}
// The mirror case: the left neighbour must be a left end or a middle, the two places that continue
// to the right.
static bool LinksLeft(int32_t col, int32_t row, int32_t family) {
    if (col - 1 < 0) return false;
    uint8_t k = CellAt(col - 1, row).kind;
    return BarFamily(k) == family && (BarPlace(k) == 1 || BarPlace(k) == 2);
}

// Repairs bars after pieces vanished. If [==] loses its first middle piece, the left end becomes a
// single chip, the remaining middle becomes a left end and the right end stays, giving c.[].
// Writing in place is fine, since a piece gives up a link only on a side where its neighbour no
// longer matches.
void ReshapeBars() {
    for (int32_t col = 0; col < BOARD_COLUMNS; col++) {
        for (int32_t row = 0; row < BOARD_ROWS; row++) {
            BoardCell& cell = CellAt(col, row);
            int32_t family = BarFamily(cell.kind);
            if (family == 0) continue;
            int32_t place = BarPlace(cell.kind);
            int32_t new_place = place;
            if (place == 1) {
                if (!LinksRight(col, row, family)) new_place = 0;
            } else if (place == 2) {
                // Remembers a lost left side, so that a middle piece cut off on both sides ends as
                // a single and not as a right end.
                bool became_left = false;
                if (!LinksLeft(col, row, family)) {
                    new_place = 1;
                    became_left = true;
                }
                if (!LinksRight(col, row, family)) new_place = became_left ? 0 : 3;
            } else if (place == 3) {
                if (!LinksLeft(col, row, family)) new_place = 0;
            }
            if (new_place != place) {
                // Every bar piece animates, so its resting look keeps the cell alive.
                cell.kind = BarKind(family, new_place);
                cell.anim_base = RestingBase(cell.kind);
                cell.graphic = chip_frames[cell.anim_base];
                cell.animated = 1;
            }
        }
    }
    // Runs even when no kind changed, since spans may be out of date.
    ComputeBarSpans();
}

// Expects well-formed bars, as ReshapeBars leaves them. A bar in columns 4 to 6 gets offsets 0, 1
// and 2; its length is known only at the right end, which then writes span 2 back into all three
// cells.
void ComputeBarSpans() {
    for (int32_t row = 0; row < BOARD_ROWS; row++) {
        bool inside = false;
        int32_t left = 0;
        for (int32_t col = 0; col < BOARD_COLUMNS; col++) {
            BoardCell& cell = CellAt(col, row);
            cell.bar_span = 0;
            // Set before inside changes below, so a left end gets 0 and a right end still counts
            // its distance.
            cell.bar_offset = inside ? col - left : 0;
            if (cell.kind == CELL_CHIP_LEFT || cell.kind == CELL_JELLY_LEFT) {
                inside = true;
                left = col;
            }
            if (cell.kind == CELL_CHIP_RIGHT || cell.kind == CELL_JELLY_RIGHT) {
                inside = false;
                for (int32_t c = left; c <= col; c++) CellAt(c, row).bar_span = cell.bar_offset;
                left = 0;
            }
        }
    }
}

void ResetBoard() {
    stage_index = 0;
    stage_bgm = 0;
    stage_bg_tile = 0;
    playing_edit_map = 0;
    stones_collected = 0;
    stones_total = 0;
    player_cell = {0, 0};
    player_dying = 0;
    player_broken = 0;
    cell_anim_counter = 0;
    step_frame = 0;
    moved_count = 0;
    stone_contact = 0;
    bar_stop_done = 0;
    head_cell_col = 0;
    head_cell_row = 0;
    head_cell_fixed = 0;
    std::memset(layout_buffer, 0, sizeof layout_buffer);
    for (int32_t col = 0; col < BOARD_COLUMNS; col++) {
        for (int32_t row = 0; row < BOARD_ROWS; row++) {
            BoardCell& cell = CellAt(col, row);
            // This zeroes x and y as well, so the home position has to be written after it. Column
            // 16, row 14 rests at (280, 224).
            cell = BoardCell{};
            cell.x = CellHomeX(col);
            cell.y = CellHomeY(row);
        }
    }
}

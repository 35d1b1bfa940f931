/*
 * Finds the cells that have lost their support, moves them down row by row and deals with landings
 * and stones. FindFallingCells sets the falling flags, and each UpdateFall call then advances
 * step_frame: frames 1 to 5 only shift pixels, while frame 0 moves the cells on the board through
 * MoveFallingCell and LandCell. Both scans go from the bottom row up, because a cell's fate
 * depends on the finished state of the one below it. The result tells the caller whether to go on,
 * break marked cells, settle or clear the stage.
 */
#include "play/fall.h"

#include "play/board.h"
#include "play/effects.h"
#include "play/player.h"
#include "play/rule_kinds.h"
#include "shell/sound.h"
#include "shell/transition.h"

int32_t step_frame = 0;
int32_t moved_count = 0;
int32_t stone_contact = 0;
int32_t bar_stop_done = 0;

// A bar falls whole or not at all: when any piece of the bar ending at (right, row) is not
// falling, none is.
static void KeepBarWhole(int32_t right, int32_t row) {
    // bar_span is the number of pieces less one: a bar ending at column 5 with span 2 covers
    // columns 3 to 5.
    int32_t left = ClampColumn(right - CellAt(right, row).bar_span);
    int32_t all = 1;
    for (int32_t c = left; c <= right; c++)
        if (!CellAt(c, row).falling) all = 0;
    if (!all)
        for (int32_t c = left; c <= right; c++) CellAt(c, row).falling = 0;
}

int32_t FindFallingCells() {
    // Going upwards means that u.falling is already final when the cell above reads it, so a whole
    // stack starts to fall together.
    for (int32_t r = BOARD_ROWS - 2; r >= 1; r--) {
        for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
            BoardCell& v = CellAt(c, r);
            v.falling = 0;
            if (!IsFallingKind(v.kind)) continue;
            const BoardCell& u = CellAt(c, r + 1);
            // The character always drops into a stone under it (and collects it); a stone
            // drops into a living character.
            int32_t under_empty =
                u.kind == CELL_EMPTY || (v.kind == CELL_PLAYER && u.kind == CELL_STONE);
            if (under_empty || u.falling ||
                (v.kind == CELL_STONE && u.kind == CELL_PLAYER && player_dying == 0))
                v.falling = 1;
            // Columns run left to right, so at a bar's last piece the flags of all its pieces are
            // known. The bar must be evened out before the row above reads them.
            if (v.bar_offset == v.bar_span) KeepBarWhole(c, r);
        }
    }
    for (const BoardCell& cell : board_cells)
        if (cell.falling) return 1;
    return 0;
}

static int32_t FallingPicture(int32_t carrying) {
    return PlayerSprite(4, carrying ? player.pose_offset : 0);
}

// The moved cell D at (c, r) has come to rest on B under it; marks what a hard landing
// breaks and picks the landing's sound.
static void LandCell(int32_t c, int32_t r, int32_t& sound) {
    BoardCell& d = CellAt(c, r);
    BoardCell& b = CellAt(c, r + 1);
    d.falling = 0;
    // moved_count is raised only after the scan, so it is 0 during the first row move and a cell
    // landing then marks nothing. From the second row move on, a stone marks what it hits, and a
    // breakable cell marks itself as well.
    if (moved_count >= 1) {
        if (d.kind == CELL_STONE) {
            b.marked = 1;
        } else if (IsBreakableKind(d.kind)) {
            d.marked = 1;
            b.marked = 1;
        }
    }
    if (d.kind == CELL_PLAYER && !d.marked) sound = SE_LAND;
    if (b.kind == CELL_PLAYER) {
        if (!player_dying) b.marked = 0;
        player.sprite = GetStandingPicture();
    }
    // These kinds never break from a landing, so a mark set above is taken back.
    if (b.kind == CELL_STONE || b.kind == CELL_WALL || b.kind == CELL_SPIKES ||
        b.kind == CELL_ELEVATOR)
        b.marked = 0;
    if (IsJellyKind(d.kind)) sound = SE_JELLY;
    // Jelly underneath softens the landing for both cells; this must come after the marks are set.
    if (IsJellyKind(b.kind)) {
        d.marked = 0;
        b.marked = 0;
        sound = SE_JELLY;
    }
    if (d.marked) {
        SetStillLook(c, r);
        if (d.kind != CELL_PLAYER) sound = SE_CHIP_HIT;
    }
    if (b.marked) {
        SetStillLook(c, r + 1);
        if (d.kind != CELL_PLAYER) sound = SE_CHIP_HIT;
    }
}

// The row-move frame of the falling cell at (c, r).
static void MoveFallingCell(int32_t c, int32_t r) {
    BoardCell& v = CellAt(c, r);
    int32_t sound = SE_CHIP_HIT;
    // Frames 1 to 5 shifted the cell by 3 + 3 + 2 + 3 + 3 = 14 pixels; it returns to its old home
    // before the row move.
    v.y = CellHomeY(r);
    if (v.kind == CELL_PLAYER) {
        int32_t carrying = CellAt(c, r - 1).falling;
        uint8_t floor = KindAt(c, r + 2);
        if (floor == CELL_EMPTY || floor == CELL_PLAYER || floor == CELL_STONE) {
            player.y = 16 * (r + 1) + 8;
            player.row = r + 1;
            player.sprite = FallingPicture(carrying);
        } else {
            SetPlayerFallPose(carrying, r + 1, CellAt(c, r + 2).falling, 0);
        }
        player_cell.col = c;
        player_cell.row = r + 1;
        sound = SOUND_NONE;
    }
    // Read before MoveCell, which puts the falling cell in the target's place.
    uint8_t target = CellAt(c, r + 1).kind;
    if (v.kind == CELL_PLAYER && target == CELL_STONE) stone_contact = 1;
    if (v.kind == CELL_STONE && target == CELL_PLAYER && player_dying == 0) stone_contact = 2;
    MoveCell(c, c, r, r + 1);
    BoardCell& d = CellAt(c, r + 1);
    if (stone_contact == 2) {
        // The stone is taken; the character stays where it stood.
        EmptyCell(c, r + 1);
        d.kind = CELL_PLAYER;
        SetRestingLook(c, r + 1);
    }
    BoardCell& b = CellAt(c, r + 2);
    if (d.kind == CELL_PLAYER && player_dying) d.marked = 1;
    // The test of FindFallingCells for the next row down, except that here a dying character does
    // not drop into a stone.
    int32_t under_empty = b.kind == CELL_EMPTY ||
                          (d.kind == CELL_PLAYER && b.kind == CELL_STONE && player_dying == 0) ||
                          (d.kind == CELL_STONE && b.kind == CELL_PLAYER && player_dying == 0);
    // A stop handed up from the bar below ends the fall without LandCell, so it marks nothing and
    // makes no sound.
    if (d.stopping) {
        d.falling = 0;
        d.stopping = 0;
        sound = SOUND_NONE;
    } else if (!under_empty && !b.falling) {
        LandCell(c, r + 1, sound);
    }
    if (!d.falling) {
        uint8_t above = CellAt(c, r - 1).kind;
        // A stone and the character can enter each other's cell, so the one above is not told to
        // stop.
        int32_t carried_stone = (d.kind == CELL_PLAYER && above == CELL_STONE) ||
                                (d.kind == CELL_STONE && above == CELL_PLAYER);
        if (!carried_stone && bar_stop_done == 0) {
            // What rests on this bar moves later in this scan and stops on it.
            bar_stop_done = 1;
            // Any piece may be the first to land, so the bar's left end is found from its offset:
            // column 6 with offset 2 and span 3 gives columns 4 to 7.
            int32_t left = c - d.bar_offset;
            for (int32_t k = left; k <= left + d.bar_span; k++)
                if (k >= 0 && k < BOARD_COLUMNS) CellAt(k, r - 1).stopping = 1;
        }
        if (sound != SOUND_NONE) se_requests[sound] = 1;
    }
    // Falls back to 0 unless the last stone was taken; a 2 left standing would make the next moved
    // cell vanish as if it were a stone.
    if (stone_contact == 1 || stone_contact == 2) stone_contact = CollectStone(d.x, d.y) ? 99 : 0;
    if (d.bar_offset == d.bar_span) KeepBarWhole(c, r + 1);
}

int32_t UpdateFall() {
    step_frame = (step_frame + 1) % FALL_STEP_FRAMES;
    for (int32_t r = BOARD_ROWS - 2; r >= 1; r--) {
        for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
            BoardCell& v = CellAt(c, r);
            // At a bar's first piece the stop is spread over all its pieces, so support under one
            // of them holds the whole bar.
            if (v.bar_offset == 0) {
                bar_stop_done = 0;
                int32_t right = ClampColumn(c + v.bar_span);
                int32_t any = 0;
                for (int32_t k = c; k <= right; k++)
                    if (CellAt(k, r).stopping) any = 1;
                if (any)
                    for (int32_t k = c; k <= right; k++) CellAt(k, r).stopping = 1;
            }
            if (!v.falling) continue;
            if (r + 2 >= BOARD_ROWS) {
                v.falling = 0; // only the border lies below; nothing can enter it
                continue;
            }
            if (step_frame != 0) {
                v.y += fall_cell_pixels[step_frame];
                if (v.kind == CELL_PLAYER) {
                    player.y += fall_player_pixels[step_frame];
                    player.sprite = FallingPicture(CellAt(c, r - 1).falling);
                }
                continue;
            }
            MoveFallingCell(c, r);
        }
    }
    int32_t result = FALL_GOING;
    if (step_frame == 0) {
        moved_count++;
        int32_t any_falling = 0;
        int32_t any_marked = 0;
        // Checked only after the whole scan, when every cell has moved. A stop holds for one row
        // move, and marks stay in the cells until nothing falls any more.
        for (BoardCell& cell : board_cells) {
            cell.stopping = 0;
            if (cell.falling) any_falling = 1;
            if (cell.marked) any_marked = 1;
        }
        if (!any_falling) {
            moved_count = 0;
            result = any_marked ? FALL_MARKED : FALL_SETTLED;
        }
    }
    // Clearing the stage wins over a death in the same fall, so the dying state is dropped.
    if (stone_contact == 99) {
        player_dying = 0;
        result = FALL_CLEARED;
    }
    stone_contact = 0;
    return result;
}

int32_t CollectStone(int32_t x, int32_t y) {
    stones_collected++;
    int32_t cleared = stones_collected >= stones_total;
    if (cleared) {
        // Must come before SpawnEffect: the last stone's sparkle and sound are then the only ones
        // left.
        ResetEffects();
        for (int32_t& request : se_requests) request = 0;
        clear_flash = 1;
    }
    SpawnEffect(EFFECT_STONE, x, y, EFFECT_LAYER_OVER);
    return cleared;
}

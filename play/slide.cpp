#include "play/slide.h"

#include "play/board.h"
#include "play/fall.h"
#include "play/rule_kinds.h"
#include "shell/sound.h"

// The piece now at (p + direction, row) has taken its cell move; decides whether the
// object goes on, and how it stops.
static int32_t AfterSlideMove(int32_t p, int32_t row, int32_t direction) {
    int32_t t_col = p + direction;
    BoardCell& t = CellAt(t_col, row);
    if (t.bar_span != 0) {
        // A bar moves one cell and stops without a sound.
        moved_count = 0;
        return SLIDE_STOPPED;
    }
    int32_t n_col = p + 2 * direction;
    uint8_t n_kind = KindAt(n_col, row);
    if (n_kind == CELL_EMPTY) {
        moved_count++;
        return SLIDE_GOING;
    }
    int32_t result = SLIDE_STOPPED;
    int32_t sound = SE_CHIP_HIT;
    if (IsJellyKind(t.kind)) {
        sound = SE_JELLY;
    } else if (moved_count == 0) {
        if (IsJellyKind(n_kind)) sound = SE_JELLY;
    } else if (IsJellyKind(n_kind)) {
        sound = SE_JELLY;
    } else {
        // Slid two cells or more into something: a hard hit.
        if (t.kind != CELL_STONE) {
            t.marked = 1;
            SetStillLook(t_col, row);
        }
        int32_t n_marked = 0;
        if (IsBreakableKind(n_kind)) {
            CellAt(n_col, row).marked = 1;
            SetStillLook(n_col, row);
            n_marked = 1;
        }
        result = (t.kind != CELL_STONE || n_marked) ? SLIDE_MARKED : SLIDE_STOPPED;
    }
    se_requests[sound] = 1;
    moved_count = 0;
    return result;
}

int32_t SlidePunchedChip(int32_t col, int32_t row, int32_t direction) {
    int32_t cur = col + moved_count * direction;
    if (!IsOnBoard(cur, row) || (direction != 1 && direction != -1)) return SLIDE_STOPPED;
    int32_t left = BarLeft(cur, row);
    int32_t right = ClampColumn(left + CellAt(left, row).bar_span);
    step_frame = (step_frame + 1) % SLIDE_STEP_FRAMES;
    int32_t result = SLIDE_GOING;
    // Leading piece first, so each piece moves into a cell its neighbour has just left.
    int32_t first = direction > 0 ? right : left;
    int32_t last = direction > 0 ? left : right;
    for (int32_t p = first;; p -= direction) {
        if (step_frame != 0) {
            CellAt(p, row).x += slide_cell_pixels[step_frame] * direction;
        } else if (!IsOnBoard(p + direction, row) || IsBorderCell(p + direction, row)) {
            // Never happens on a board with its walls: the border stops every slide.
            CellAt(p, row).x = CellHomeX(p);
            moved_count = 0;
            result = SLIDE_STOPPED;
        } else {
            CellAt(p, row).x = CellHomeX(p);
            MoveCell(p, p + direction, row, row);
            result = AfterSlideMove(p, row, direction);
        }
        if (p == last) break;
    }
    return result;
}

/*
 * Tells whether an object over the player's old cell can drop once the player has moved.
 * NoteCellAbovePlayer has to run before the move, since CheckBarAboveCanFall compares the noted
 * cell with the player's new position.
 */
#include "play/support.h"

#include "play/board.h"
#include "play/rule_kinds.h"

int32_t head_cell_col = 0;
int32_t head_cell_row = 0;
int32_t head_cell_fixed = 0;

void NoteCellAbovePlayer() {
    head_cell_col = player_cell.col;
    head_cell_row = player_cell.row - 1;
    uint8_t kind = KindAt(head_cell_col, head_cell_row);
    head_cell_fixed =
        kind == CELL_EMPTY || kind == CELL_WALL || kind == CELL_SPIKES || kind == CELL_ELEVATOR;
}

int32_t CheckBarAboveCanFall(int32_t mode) {
    if (head_cell_fixed == 1 || !IsOnBoard(head_cell_col, head_cell_row + 1)) return 0;
    const BoardCell& h = CellAt(head_cell_col, head_cell_row);
    int32_t dx = player_cell.col - head_cell_col;
    if (mode == SUPPORT_AFTER_WALK) {
        // Only leaving from under the end on the side of the walk can free the bar.
        int32_t left_end_leftward = h.bar_offset == 0 && dx < 0;
        int32_t right_end_rightward = h.bar_offset == h.bar_span && dx > 0;
        if (!left_end_leftward && !right_end_rightward) return 0;
    }
    // bar_span is the width less one: head_cell_col 5, bar_offset 2 and bar_span 3 give columns 3
    // to 6, and one blocked cell below them holds the whole bar.
    int32_t left = head_cell_col - h.bar_offset;
    if (left < 0 || left + h.bar_span >= BOARD_COLUMNS) return 0;
    for (int32_t c = left; c <= left + h.bar_span; c++) {
        uint8_t under = CellAt(c, head_cell_row + 1).kind;
        if (under != CELL_EMPTY && under != CELL_PLAYER) return 0;
    }
    return left;
}

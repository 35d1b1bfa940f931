/*
 * Breaks the marked cells and chooses the play state that follows. UpdateBreakStep counts
 * step_frame and lets BreakMarkedCells do its work at BREAK_FRAME. A marked bomb reports itself by
 * overwriting step_frame, which leads to the bomb sequence; otherwise the step ends in the search
 * for falls once the counter wraps to 0.
 */
#include "play/break.h"

#include "play/board.h"
#include "play/effects.h"
#include "play/fall.h"
#include "play/play_state.h"
#include "play/player.h"

// A covered stone that breaks open is the stone it always counted as.
void UncoverStone(int32_t col, int32_t row) {
    // Clears the mark and other rule state. The kind is then written directly, since SetCell would
    // count the stone a second time.
    EmptyCell(col, row);
    CellAt(col, row).kind = CELL_STONE;
    SetRestingLook(col, row);
}

static void BreakMarkedCells() {
    for (int32_t r = 0; r < BOARD_ROWS; r++) {
        for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
            BoardCell& cell = CellAt(c, r);
            if (!cell.marked) continue;
            switch (cell.kind) {
            case CELL_PLAYER:
                SpawnEffect(EFFECT_PLAYER_BREAK, cell.x - 24, cell.y - 24, EFFECT_LAYER_OVER);
                EmptyCell(c, r);
                player_broken = 1;
                player_dying = 0;
                break;
            case CELL_COVERED_STONE:
                SpawnEffect(EFFECT_BREAK, cell.x, cell.y, EFFECT_LAYER_OVER);
                UncoverStone(c, r);
                break;
            // The scan goes on after a bomb, so the other marked cells still break in this frame.
            case CELL_BOMB:
                // Stays marked: the bomb sequence sets it off.
                step_frame = BREAK_MET_BOMB;
                break;
            default:
                SpawnEffect(EFFECT_BREAK, cell.x, cell.y, EFFECT_LAYER_OVER);
                EmptyCell(c, r);
                break;
            }
        }
    }
    ReshapeBars();
}

void UpdateBreakStep() {
    step_frame = (step_frame + 1) % BREAK_STEP_FRAMES;
    if (step_frame == BREAK_FRAME) BreakMarkedCells();
    if (step_frame == 0) play_state = PLAY_FIND_FALLS;
    // Tested after the break above, which may just have set this value. The counter goes back to 0
    // because the bomb sequence fires its first wave there.
    if (step_frame == BREAK_MET_BOMB) {
        step_frame = 0;
        play_state = PLAY_BOMBS;
    }
}

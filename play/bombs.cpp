/*
 * Sets off marked bombs in waves timed by step_frame. ExplodeBombs scans the board once per wave
 * and BlastCell applies each blast to one cell, arming any bomb it reaches. UpdateBombSequence
 * starts a wave only when step_frame is 0, then counts through a low range after a quiet wave or a
 * high one after a chain.
 */
#include "play/bombs.h"

#include "play/board.h"
#include "play/break.h"
#include "play/effects.h"
#include "play/fall.h"
#include "play/player.h"

// What one blast does to the cell at (col, row); returns 1 when it armed a bomb there.
static int32_t BlastCell(int32_t col, int32_t row) {
    BoardCell& t = CellAt(col, row);
    uint8_t kind = t.kind;
    if (kind == CELL_PLAYER) {
        MarkPlayerHit(); // a second hit restarts the blink
        return 0;
    }
    if (kind == CELL_COVERED_STONE) {
        SpawnEffect(EFFECT_BLAST_COVER, t.x, t.y, EFFECT_LAYER_UNDER);
        UncoverStone(col, row);
        return 0;
    }
    if (kind >= CELL_SPIKES && kind <= CELL_JELLY_RIGHT) {
        SpawnEffect(EFFECT_BLAST_SPIKES + (kind - CELL_SPIKES), t.x, t.y, EFFECT_LAYER_UNDER);
        EmptyCell(col, row);
        return 0;
    }
    // A bomb already marked keeps its own wave; setting stopping on it would hold it back.
    if (kind == CELL_BOMB && !t.marked && !t.stopping) {
        SetStillLook(col, row);
        t.marked = 1;
        t.stopping = 1; // armed: goes off in the next wave, not this one
        return 1;
    }
    return 0;
}

int32_t ExplodeBombs() {
    int32_t armed = 0;
    for (int32_t r = 0; r < BOARD_ROWS; r++) {
        for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
            BoardCell& bomb = CellAt(c, r);
            if (bomb.kind != CELL_BOMB || !bomb.marked || bomb.stopping) continue;
            SpawnEffect(EFFECT_BOMB, bomb.x - 24, bomb.y - 24, EFFECT_LAYER_OVER);
            EmptyCell(c, r);
            for (const BlastOffset& o : blast_offsets) {
                int32_t tc = c + o.dx;
                int32_t tr = r + o.dy;
                if (!IsOnBoard(tc, tr)) continue;
                if (BlastCell(tc, tr)) armed = 1;
            }
        }
    }
    // Armed bombs stay marked and lose only the hold, so the next wave fires them. Cleared during
    // the scan, a bomb further on would go off at once.
    for (BoardCell& cell : board_cells) cell.stopping = 0;
    ReshapeBars();
    return armed;
}

int32_t UpdateBombSequence() {
    // An arming wave leaves 101 after this frame; the fifth frame reaches 105 and resets to 0, and
    // the sixth fires again. A quiet wave counts from 1 and ends at 30.
    if (step_frame == 0 && ExplodeBombs()) step_frame = BOMB_CHAIN_BASE;
    step_frame++;
    if (step_frame >= BOMB_QUIET_END && step_frame < BOMB_CHAIN_BASE) {
        step_frame = 0;
        return 1;
    }
    if (step_frame >= BOMB_CHAIN_END) step_frame = 0;
    return 0;
}

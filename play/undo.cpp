// The undo history: settled boards, newest at index 0, and the steps through them.
#include "play/undo.h"

#include <cstring>

#include "play/effects.h"
#include "play/pause_menu.h"
#include "play/player.h"

UndoEntry undo_history[UNDO_HISTORY_SIZE];
int32_t undo_oldest = -1;
int32_t undo_position;

// Also hides the pause menu, so every stage start and restart begins with both fresh.
void ResetUndoHistory() {
    pause_cursor = 0;
    pause_decided = 0;
    pause_shown = 0;
    undo_position = 0;
    undo_oldest = -1;
    pause_picture = pause_item_pictures[PAUSE_UNDO];
    std::memset(undo_history, 0, sizeof undo_history);
}

void PushUndoHistory() {
    if (undo_position > 0) {
        // Moves were undone: the entries newer than the one shown are dropped.
        for (int32_t i = undo_position; i <= undo_oldest; i++)
            undo_history[i - undo_position] = undo_history[i];
        // With undo_position 2 and undo_oldest 5, entries 2 to 5 have moved to 0 to 3, so
        // undo_oldest becomes 3.
        undo_oldest -= undo_position;
        undo_position = 0;
    }
    // Once full, undo_oldest stays at 99 and the shift overwrites the oldest board. The shift runs
    // downward because an upward one would copy entry 0 into every slot.
    if (undo_oldest < UNDO_HISTORY_SIZE - 1) undo_oldest++;
    for (int32_t i = undo_oldest; i >= 1; i--) undo_history[i] = undo_history[i - 1];
    UndoEntry& entry = undo_history[0];
    for (int32_t i = 0; i < BOARD_CELL_COUNT; i++) entry.kinds[i] = board_cells[i].kind;
    entry.player_col = player_cell.col;
    entry.player_row = player_cell.row;
    entry.player_facing = player.facing;
    entry.player_broken = player_broken;
    entry.stones_collected = stones_collected;
}

void RestoreBoardSnapshot(int32_t player_col, int32_t player_row, int32_t broken, int32_t facing,
                          int32_t collected, const uint8_t* kinds) {
    player_cell = {player_col, player_row};
    player_broken = broken;
    // Cleared before the SetCell loop, with the collected stones added after it, so stones already
    // taken still count toward the total.
    stones_total = 0;
    for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
        for (int32_t r = 0; r < BOARD_ROWS; r++) {
            // A stored byte is not used as it is: border cells become walls whatever they held,
            // and kinds above CELL_KIND_MAX become elevators.
            uint8_t kind = kinds[CellIndex(c, r)];
            if (IsBorderCell(c, r)) kind = CELL_WALL;
            if (kind > CELL_KIND_MAX) kind = CELL_ELEVATOR;
            SetCell(kind, c, r);
        }
    }
    stones_total += collected;
    stones_collected = collected;
    player.facing = facing;
    ResetPlayer(1);
    // Runs after every cell is set, because an entry holds only kinds and no bar_offset or
    // bar_span.
    ReshapeBars();
}

static void RestoreEntry(int32_t index) {
    const UndoEntry& e = undo_history[index];
    RestoreBoardSnapshot(e.player_col, e.player_row, e.player_broken, e.player_facing,
                         e.stones_collected, e.kinds);
}

static int32_t PlayerCellX() {
    return CellAt(player_cell.col, player_cell.row).x;
}
static int32_t PlayerCellY() {
    return CellAt(player_cell.col, player_cell.row).y;
}

void UndoStep() {
    // Entry 0 is the board on show, so one push leaves nothing to undo: 0 < 0 fails. An empty
    // history, with undo_oldest at -1, is refused the same way.
    if (undo_position < undo_oldest) {
        undo_position++;
        RestoreEntry(undo_position);
        // Spawned after the restore, so the effect appears at the restored cell and not where the
        // player stood before.
        SpawnEffect(EFFECT_UNDO, PlayerCellX() - 16, PlayerCellY() - 8, EFFECT_LAYER_OVER);
    } else {
        SpawnEffect(EFFECT_UNDO_REFUSED, PlayerCellX() - 16, PlayerCellY() - 8, EFFECT_LAYER_OVER);
    }
}

void RedoStep() {
    // Undone entries stay stored until the next push, which lets redo walk back down to index 0.
    if (undo_position > 0) {
        undo_position--;
        RestoreEntry(undo_position);
        SpawnEffect(EFFECT_REDO, PlayerCellX() + 16, PlayerCellY() - 8, EFFECT_LAYER_OVER);
    } else {
        SpawnEffect(EFFECT_REDO_REFUSED, PlayerCellX() + 16, PlayerCellY() - 8, EFFECT_LAYER_OVER);
    }
}

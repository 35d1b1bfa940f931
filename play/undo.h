// The undo history: up to 100 settled boards, newest first, with undo and redo steps.
#pragma once

#include <cstdint>

#include "play/board.h"

constexpr int32_t UNDO_HISTORY_SIZE = 100;

struct UndoEntry {
    uint8_t kinds[BOARD_CELL_COUNT]; // column by column, as the board
    int32_t player_col;
    int32_t player_row;
    int32_t player_facing;
    int32_t player_broken;
    int32_t stones_collected;
};

extern UndoEntry undo_history[UNDO_HISTORY_SIZE];
extern int32_t undo_oldest;   // index of the oldest entry, -1 when empty
extern int32_t undo_position; // index of the entry the board shows

void ResetUndoHistory();
void PushUndoHistory();
void RestoreBoardSnapshot(int32_t player_col, int32_t player_row, int32_t broken, int32_t facing,
                          int32_t collected, const uint8_t* kinds);
// One step back or forward, with its effect at the character's cell; refused steps show
// their own effect and change nothing.
void UndoStep();
void RedoStep();

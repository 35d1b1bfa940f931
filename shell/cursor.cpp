#include "shell/cursor.h"

#include "shell/input.h"
#include "editor/editor.h"
#include "shell/sound.h"

CursorSlot cursor_slots[CURSOR_SLOT_COUNT];

namespace {

struct Grid {
    int32_t column;
    int32_t row;
    int32_t columns;
    int32_t rows;
};

enum Direction { DIRECTION_RIGHT, DIRECTION_LEFT, DIRECTION_DOWN, DIRECTION_UP };

// One step; against a clamped end nothing happens and nothing sounds.
void Step(Grid& grid, Direction direction, int32_t clamped) {
    switch (direction) {
    case DIRECTION_RIGHT:
        if (clamped && grid.column == grid.columns - 1) return;
        grid.column = (grid.column + 1) % grid.columns;
        break;
    case DIRECTION_LEFT:
        if (clamped && grid.column == 0) return;
        grid.column = (grid.column + grid.columns - 1) % grid.columns;
        break;
    case DIRECTION_DOWN:
        if (clamped && grid.row == grid.rows - 1) return;
        grid.row = (grid.row + 1) % grid.rows;
        break;
    case DIRECTION_UP:
        if (clamped && grid.row == 0) return;
        grid.row = (grid.row + grid.rows - 1) % grid.rows;
        break;
    }
    se_requests[SE_CURSOR] = 1;
}

struct RepeatState {
    int32_t* hold;
    int32_t* counter;
    int32_t* delay;
};

RepeatState RepeatOf(CursorSlot& slot, Direction direction) {
    switch (direction) {
    case DIRECTION_RIGHT: return {&slot.hold_right, &slot.repeat_right, &slot.delay_right};
    case DIRECTION_LEFT: return {&slot.hold_left, &slot.repeat_left, &slot.delay_left};
    case DIRECTION_DOWN: return {&slot.hold_down, &slot.repeat_down, &slot.delay_down};
    case DIRECTION_UP: break;
    }
    return {&slot.hold_up, &slot.repeat_up, &slot.delay_up};
}

// Key repeat of one direction: a step at the press, the next once the counter exceeds the
// delay (20, so 21 calls later), then every second call. Returns 1 when, while held, the
// counter has just reached the delay: the call right before a repeat step.
int32_t RepeatDirection(CursorSlot& slot, Direction direction, bool held, Grid& grid,
                        int32_t clamped) {
    RepeatState state = RepeatOf(slot, direction);
    if (!held) {
        *state.hold = 0;
        *state.counter = 0;
        *state.delay = CURSOR_REPEAT_FIRST_DELAY;
        return 0;
    }
    if (*state.hold == 0) {
        *state.hold = 1;
        Step(grid, direction, clamped);
        *state.counter = 0;
        return 0;
    }
    *state.counter += 1;
    if (*state.counter > *state.delay) {
        Step(grid, direction, clamped);
        *state.counter = 0;
        *state.delay = CURSOR_REPEAT_DELAY;
        return 0;
    }
    return *state.counter == *state.delay ? 1 : 0;
}

Grid SplitCursor(int32_t cursor, int32_t columns, int32_t rows) {
    // A grid of no columns would divide by zero; the callers always pass 1 or more.
    if (columns < 1) columns = 1;
    if (rows < 1) rows = 1;
    const int32_t row = cursor / columns;
    return {cursor - row * columns, row, columns, rows};
}

void CopyInput(CursorSlot& slot) {
    slot.dx = input.dx;
    slot.dy = input.dy;
    slot.diagonal = input.diagonal;
    slot.decide_held = input.buttons[BUTTON_DECIDE];
}

// 1 when this call is a fresh press of the decide button.
int32_t LatchDecide(CursorSlot& slot) {
    if (slot.decide_held == 1) {
        if (slot.decide_latch == 0) {
            slot.decide_latch = 1;
            return 1;
        }
        return 0;
    }
    slot.decide_latch = 0;
    return 0;
}

} // namespace

void MoveMenuCursor(int32_t slot_index, int32_t& cursor, int32_t& decided, int32_t columns,
                    int32_t rows, int32_t clamp_x, int32_t clamp_y, int32_t decide_se) {
    if (slot_index < 0 || slot_index >= CURSOR_SLOT_COUNT) return;
    CursorSlot& slot = cursor_slots[slot_index];
    Grid grid = SplitCursor(cursor, columns, rows);
    CopyInput(slot);

    if (slot_index == 0) {
        decided = LatchDecide(slot);
        if (decided == 1 && decide_se != 0) se_requests[SE_DECIDE] = 1;
    }
    if (slot.decide_held != 0 || decided != 0) return;

    RepeatDirection(slot, DIRECTION_RIGHT, slot.dx > 0, grid, clamp_x);
    RepeatDirection(slot, DIRECTION_LEFT, slot.dx < 0, grid, clamp_x);
    RepeatDirection(slot, DIRECTION_DOWN, slot.dy > 0, grid, clamp_y);
    RepeatDirection(slot, DIRECTION_UP, slot.dy < 0, grid, clamp_y);
    cursor = grid.column + grid.columns * grid.row;
}

void MoveEditCursor(int32_t& cursor, int32_t columns, int32_t rows) {
    CursorSlot& slot = cursor_slots[0];
    Grid grid = SplitCursor(cursor, columns, rows);
    CopyInput(slot);
    editor_decided = LatchDecide(slot);

    // Just before each repeat step, while the decide button stays held, the cell being left
    // is painted, so holding both paints every cell the cursor passes.
    const Direction order[] = {DIRECTION_RIGHT, DIRECTION_LEFT, DIRECTION_DOWN, DIRECTION_UP};
    const bool held[] = {slot.dx > 0, slot.dx<0, slot.dy> 0, slot.dy < 0};
    for (int32_t i = 0; i < 4; i++) {
        if (RepeatDirection(slot, order[i], held[i], grid, 1) == 1 && slot.decide_latch == 1) {
            editor_decided = 1;
        }
    }
    cursor = grid.column + grid.columns * grid.row;
}

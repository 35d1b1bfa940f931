// The shared menu cursor: a grid cursor with key repeat and a latched decision.
#pragma once

#include <cstddef>
#include <cstdint>

struct CursorSlot {
    int32_t dx; // copies of input, taken at each call
    int32_t dy;
    int32_t diagonal;
    int32_t decide_held;
    int32_t hold_up; // 1 while held since the last call that saw it released
    int32_t hold_down;
    int32_t hold_left;
    int32_t hold_right;
    int32_t decide_latch;
    int32_t repeat_up; // frames counted toward the next repeat step
    int32_t repeat_down;
    int32_t repeat_left;
    int32_t repeat_right;
    int32_t delay_up; // the count to exceed: 20 before the first repeat, 1 after
    int32_t delay_down;
    int32_t delay_left;
    int32_t delay_right;
};
static_assert(sizeof(CursorSlot) == 17 * 4);
static_assert(offsetof(CursorSlot, decide_latch) == 8 * 4);
static_assert(offsetof(CursorSlot, delay_right) == 16 * 4);

constexpr int32_t CURSOR_SLOT_COUNT = 2;
constexpr int32_t CURSOR_REPEAT_FIRST_DELAY = 20;
constexpr int32_t CURSOR_REPEAT_DELAY = 1;

// Slot 0 carries the decision; a menu's second cursor moves through slot 1.
extern CursorSlot cursor_slots[CURSOR_SLOT_COUNT];

// `cursor` is column + columns * row. With slot 0, `decided` is written (1 in the call that
// decides); with slot 1 it is only read, and a nonzero value freezes the call.
// A nonzero clamp stops that axis at its ends, 0 wraps it. `decide_se` asks for SE_DECIDE.
void MoveMenuCursor(int32_t slot, int32_t& cursor, int32_t& decided, int32_t columns, int32_t rows,
                    int32_t clamp_x, int32_t clamp_y, int32_t decide_se);
// The editor's board cursor: slot 0, clamped, and writes editor_decided (the paint flag).
void MoveEditCursor(int32_t& cursor, int32_t columns, int32_t rows);

// The shared menu cursor: key repeat, wrap and clamp, the decision latch, the edit cursor.
#include <gtest/gtest.h>

#include <vector>

#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "editor/editor.h"
#include "shell/scene.h"
#include "shell/sound.h"

namespace {

// Replaces the whole input state, so whatever is not passed counts as released. The diagonal flag
// follows from the two directions: (1, 1) gives 1, (1, 0) gives 0.
void Hold(int32_t dx, int32_t dy, int32_t decide) {
    input = InputState{};
    input.dx = dx;
    input.dy = dy;
    input.diagonal = (dx != 0 && dy != 0) ? 1 : 0;
    input.buttons[BUTTON_DECIDE] = decide;
}

// Slots as a load phase leaves them, then one call with nothing held, so every later
// press is fresh.
void FreshSlots() {
    // With the assets marked as loaded, LoadFonts only puts its state back, the cursor slots
    // included.
    assets_loaded = 1;
    LoadFonts();
    Hold(0, 0, 0);
    int32_t cursor = 0;
    int32_t decided = 0;
    // Each slot needs its own idle call: right after a load phase a held decide is not taken as a
    // press, and a held direction repeats without the long first delay.
    MoveMenuCursor(0, cursor, decided, 1, 1, 1, 1, 0);
    MoveMenuCursor(1, cursor, decided, 1, 1, 1, 1, 0);
    // Cleared last, so that a test sees only the sounds its own calls request.
    se_requests[SE_CURSOR] = 0;
    se_requests[SE_DECIDE] = 0;
}

} // namespace

TEST(MoveMenuCursor, KeyRepeatStepsAtPressThen21ThenEverySecondCall) {
    FreshSlots();
    int32_t cursor = 0;
    int32_t decided = 0;
    std::vector<int> steps;
    Hold(1, 0, 0);
    for (int call = 0; call <= 27; call++) {
        const int32_t before = cursor;
        // 100 columns keep the five steps far from the end, so a changed cursor marks exactly the
        // calls that step.
        MoveMenuCursor(0, cursor, decided, 100, 1, 1, 1, 0);
        if (cursor != before) steps.push_back(call);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 21, 23, 25, 27}));

    Hold(0, 0, 0); // a release starts the delay over
    MoveMenuCursor(0, cursor, decided, 100, 1, 1, 1, 0);
    Hold(1, 0, 0);
    const int32_t at = cursor;
    MoveMenuCursor(0, cursor, decided, 100, 1, 1, 1, 0);
    EXPECT_EQ(cursor, at + 1);
    // The second call of the new press must not step: the 21-call delay is running again.
    MoveMenuCursor(0, cursor, decided, 100, 1, 1, 1, 0);
    EXPECT_EQ(cursor, at + 1);
}

// The cursor is row * columns + column. In the 4x3 case, 5 is column 1 of row 1; a step on both
// axes gives column 2 of row 2, 2 * 4 + 2 = 10, with a single sound. A wrap in a one-column menu
// leaves the cursor where it was but still sounds, while a clamped step is silent.
TEST(MoveMenuCursor, WrapAndClampAtTheEnds) {
    struct Case {
        const char* name;
        int32_t columns, rows, clamp_x, clamp_y, start, dx, dy;
        int32_t expected;
        int32_t sound;
    };
    const Case cases[] = {
        {"1x4 right wraps in place", 1, 4, 0, 1, 2, 1, 0, 2, 1},
        {"1x4 left wraps in place", 1, 4, 0, 1, 2, -1, 0, 2, 1},
        {"clamped down on last row", 1, 4, 0, 1, 3, 0, 1, 3, 0},
        {"wrapping down on last row", 1, 4, 1, 0, 3, 0, 1, 0, 1},
        {"wrapping up on first row", 1, 11, 1, 0, 0, 0, -1, 10, 1},
        {"clamped left at column 0", 10, 1, 1, 1, 0, -1, 0, 0, 0},
        {"wrapping left at column 0", 10, 1, 0, 1, 0, -1, 0, 9, 1},
        {"clamped right at last column", 17, 1, 1, 1, 16, 1, 0, 16, 0},
        {"both axes step in one call", 4, 3, 1, 1, 5, 1, 1, 10, 1},
        {"cursor 0 splits to column 0 row 0", 5, 5, 1, 1, 0, 1, 1, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without new slots, a direction kept from the case before would still be in its repeat
        // delay and would not step.
        FreshSlots();
        int32_t cursor = c.start;
        int32_t decided = 0;
        Hold(c.dx, c.dy, 0);
        MoveMenuCursor(0, cursor, decided, c.columns, c.rows, c.clamp_x, c.clamp_y, 0);
        EXPECT_EQ(cursor, c.expected);
        EXPECT_EQ(se_requests[SE_CURSOR], c.sound);
    }
}

TEST(MoveMenuCursor, DecisionLatchAndSlotOneFreeze) {
    FreshSlots();
    int32_t cursor = 1;
    // Starts at a value that is neither 0 nor 1, so the test can tell that the call wrote the
    // flag.
    int32_t decided = 7;
    int32_t column = 3;

    Hold(1, 0, 1); // decide pressed with a direction: decides, nothing moves
    MoveMenuCursor(0, cursor, decided, 1, 4, 0, 0, 1);
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(cursor, 1);
    // Both slots share the decided flag, so slot 0 has to run first. Slot 1 then gets the flag set
    // and RIGHT still held, and must keep its column and its repeat counters as they were.
    const CursorSlot slot1_before = cursor_slots[1];
    MoveMenuCursor(1, column, decided, 10, 1, 0, 1, 0);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(decided, 1); // slot 1 never writes the flag
    EXPECT_EQ(cursor_slots[1].hold_right, slot1_before.hold_right);
    EXPECT_EQ(cursor_slots[1].repeat_right, slot1_before.repeat_right);

    se_requests[SE_DECIDE] = 0;
    MoveMenuCursor(0, cursor, decided, 1, 4, 0, 0, 1); // still held: no second decision
    EXPECT_EQ(decided, 0);
    EXPECT_EQ(se_requests[SE_DECIDE], 0);
    EXPECT_EQ(cursor, 1); // and nothing moves while decide is held

    // Decide has to be seen released once before it can count as a new press.
    Hold(0, 0, 0);
    MoveMenuCursor(0, cursor, decided, 1, 4, 0, 0, 0);
    Hold(0, 0, 1);
    MoveMenuCursor(0, cursor, decided, 1, 4, 0, 0, 0);
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(se_requests[SE_DECIDE], 0); // not asked for
}

// Calls LoadFonts without the idle calls of FreshSlots, so the keys are already down at the first
// call after the reset.
TEST(MoveMenuCursor, HeldThroughALoadPhaseIsNoFreshPress) {
    assets_loaded = 1;
    LoadFonts();
    int32_t cursor = 0;
    int32_t decided = 0;
    Hold(0, 0, 1);
    MoveMenuCursor(0, cursor, decided, 1, 4, 0, 0, 0);
    EXPECT_EQ(decided, 0);
    // A held direction: its delay is 0 after a load phase, so it steps at every second call.
    Hold(0, 1, 0);
    std::vector<int> steps;
    for (int call = 0; call < 6; call++) {
        const int32_t before = cursor;
        MoveMenuCursor(0, cursor, decided, 1, 40, 1, 1, 0);
        if (cursor != before) steps.push_back(call);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 2, 4}));
}

TEST(MoveEditCursor, PaintFlagComesTheCallBeforeEachRepeatStep) {
    FreshSlots();
    int32_t cursor = 0;
    Hold(0, 0, 1);
    MoveEditCursor(cursor, 15, 13);
    EXPECT_EQ(editor_decided, 1); // the press of decide paints the cell under the cursor

    std::vector<int> flags, steps;
    // Decide stays down from the press above, so call 0 moves without a flag; the next flag comes
    // in call 20, just before the step in call 21.
    Hold(1, 0, 1);
    for (int call = 0; call <= 40; call++) {
        const int32_t before = cursor;
        MoveEditCursor(cursor, 15, 13);
        if (editor_decided) flags.push_back(call);
        if (cursor != before) steps.push_back(call);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39}));
    // calls 40 and on: at column 14, against the end, the flag still comes every second call
    EXPECT_EQ(flags, (std::vector<int>{20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40}));
    EXPECT_EQ(cursor, 11);

    // These are calls 41 to 48: steps in 41, 43 and 45 take the cursor from 11 to 14, the last of
    // 15 columns, and the one due in 47 is clamped.
    for (int call = 0; call < 8; call++) MoveEditCursor(cursor, 15, 13);
    EXPECT_EQ(cursor, 14);
    std::vector<int> end_flags;
    for (int call = 0; call < 6; call++) {
        MoveEditCursor(cursor, 15, 13);
        if (editor_decided) end_flags.push_back(call);
    }
    EXPECT_EQ(cursor, 14);
    // Calls 49 to 54 hold three even ones, 50, 52 and 54, so three flags come although nothing
    // moves.
    EXPECT_EQ(end_flags.size(), 3u);
}

TEST(MoveEditCursor, WithoutDecideItMovesAndNeverPaints) {
    FreshSlots();
    int32_t cursor = 0;
    Hold(1, 1, 0);
    for (int call = 0; call < 30; call++) {
        MoveEditCursor(cursor, 15, 13);
        EXPECT_EQ(editor_decided, 0) << call;
    }
    EXPECT_EQ(cursor, 6 + 15 * 6); // steps at 0, 21, 23, 25, 27, 29 on both axes
}

// The two sheets are filled with different ranges, so one result shows both the sheet and the
// index: 2046 is glyph 46 of the second sheet. Any nonzero selector tried here, 1 or 5, picks that
// sheet, and an index out of range gives -1 for either.
TEST(GetGlyph, PicksTheSheetAndRefusesIndexesOutside0To63) {
    for (int i = 0; i < GLYPH_COUNT; i++) {
        glyph_sprites[i] = 1000 + i;
        glyph_sprites_hi[i] = 2000 + i;
    }
    EXPECT_EQ(GetGlyph(0, 0), 1000);
    EXPECT_EQ(GetGlyph(63, 0), 1063);
    EXPECT_EQ(GetGlyph(GLYPH_CURSOR, 1), 2046);
    EXPECT_EQ(GetGlyph(GLYPH_BLANK, 5), 2045);
    for (int32_t index : {-1, 64, 1000, INT32_MIN}) {
        EXPECT_EQ(GetGlyph(index, 0), -1) << index;
        EXPECT_EQ(GetGlyph(index, 1), -1) << index;
    }
}

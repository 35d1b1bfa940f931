/*
 * Paints, picks and chooses cells by running editor frames, and checks the grid against the state
 * kept beside it. Input goes to the editor's current mode, which has to keep editor_grid,
 * stone_count, the start position and map_changed in step and request a sound. These are globals,
 * so each case begins with OpenNewMapAndPaint. Key latches live on across frames and modes, which
 * is why many presses follow a frame without input.
 */
#include "tests/editor/editor_fixture.h"

namespace {

// Fills the first `count` interior cells from row 1 with stones.
void PlaceStones(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Interior columns run from 1 to 15 and rows fill from the top: 99 stones take rows 1 to 6
        // and nine cells of row 7, which leaves cell (15, 13) free for the test.
        int32_t column = i % 15 + 1;
        int32_t row = i / 15 + 1;
        editor_grid[column * BOARD_ROWS + row].kind = CELL_STONE;
    }
    // The cells are written directly, without the editor's painting, so the count has to be set to
    // match.
    stone_count = count;
}

TEST_F(EditorTest, StoneCountStopsAt99) {
    struct Case {
        const char* name;
        int32_t old_kind;
        int32_t kind;
        int32_t count_after;
        int32_t sound;
        int32_t kind_after;
    };
    const Case cases[] = {
        {"stone on empty", CELL_EMPTY, CELL_STONE, 99, SE_SPIKES, CELL_EMPTY},
        {"covered stone on a wall", CELL_WALL, CELL_COVERED_STONE, 99, SE_SPIKES, CELL_WALL},
        {"covered stone on a stone", CELL_STONE, CELL_COVERED_STONE, 99, SE_DECIDE,
         CELL_COVERED_STONE},
        {"stone on a covered stone", CELL_COVERED_STONE, CELL_STONE, 99, SE_DECIDE, CELL_STONE},
        {"empty on a stone", CELL_STONE, CELL_EMPTY, 98, SE_DECIDE, CELL_EMPTY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenNewMapAndPaint();
        // When the target is itself a stone, 98 others are placed and the target makes 99, so each
        // case starts exactly at the limit.
        PlaceStones(c.old_kind == CELL_EMPTY || c.old_kind == CELL_WALL ? 99 : 98);
        editor_grid[15 * BOARD_ROWS + 13].kind = c.old_kind;
        if (c.old_kind == CELL_STONE || c.old_kind == CELL_COVERED_STONE) stone_count = 99;
        map_changed = 0;
        PaintAt(c.kind, 15, 13);
        EXPECT_EQ(stone_count, c.count_after);
        EXPECT_EQ(KindAt(15, 13), c.kind_after);
        EXPECT_EQ(se_requests[c.sound], 1);
        EXPECT_EQ(se_requests[c.sound == SE_SPIKES ? SE_DECIDE : SE_SPIKES], 0);
        EXPECT_EQ(map_changed, c.kind_after == c.old_kind ? 0 : 1);
    }
}

TEST_F(EditorTest, OneStartAtATime) {
    OpenNewMapAndPaint();
    PaintAt(CELL_PLAYER, 2, 2);
    PaintAt(CELL_PLAYER, 9, 9);
    EXPECT_EQ(KindAt(2, 2), CELL_EMPTY);
    // Moving the start also has to redraw the cell it left; its index is column first, 2 * 15 + 2
    // = 32.
    EXPECT_EQ(editor_grid[2 * 15 + 2].graphic, FAKE_KIND + CELL_EMPTY);
    EXPECT_EQ(KindAt(9, 9), CELL_PLAYER);
    EXPECT_EQ(start_column, 9);
    EXPECT_EQ(start_row, 9);

    map_changed = 0;
    PaintAt(CELL_PLAYER, 9, 9); // the start over the start: only the sound
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(map_changed, 0);
    EXPECT_EQ(start_placed, 1);

    PaintAt(CELL_SPIKES, 9, 9);
    EXPECT_EQ(start_placed, 0);
    // With a stone on the board but no start, the save has to end in a notice.
    PaintAt(CELL_STONE, 3, 3);
    EditorFrame({.back = 1});
    editor_menu_item = EDITOR_MENU_SAVE;
    EditorDecide();
    EXPECT_EQ(editor_mode, EDITOR_NOTICE);
}

TEST_F(EditorTest, PickTakesTheKindUnderTheCursor) {
    OpenNewMapAndPaint();
    PaintAt(CELL_BOMB, 4, 4);
    paint_kind = CELL_WALL;
    EditorFrame({});
    ClearSoundRequests();
    EditorFrame({.punch = 1});
    EXPECT_EQ(paint_kind, CELL_BOMB);
    EXPECT_EQ(editor_records[EDITOR_RECORD_PAINT_CURSOR].picture, FAKE_KIND + CELL_BOMB);
    EXPECT_EQ(se_requests[SE_DECIDE], 0); // the decide press of PaintAt was cleared before
}

TEST_F(EditorTest, HeldDecideAndDirectionPaintEachCellBeforeLeavingIt) {
    OpenNewMapAndPaint();
    paint_kind = CELL_WALL;
    EditorFrame({});
    EditorFrame({.decide = 1});
    EXPECT_EQ(KindAt(1, 1), CELL_WALL); // the press paints
    EditorFrame({.dx = 1, .decide = 1});
    // board_cursor counts the interior cells row by row from 0, so 1 is column 2, row 1.
    EXPECT_EQ(board_cursor, 1); // a fresh direction moves without painting
    EXPECT_EQ(KindAt(2, 1), CELL_EMPTY);
    // The fresh step is not counted: 19 further held frames pass with neither paint nor movement.
    for (int32_t call = 1; call <= 19; ++call) EditorFrame({.dx = 1, .decide = 1});
    EXPECT_EQ(KindAt(2, 1), CELL_EMPTY);
    EditorFrame({.dx = 1, .decide = 1}); // call 20: paint before the repeat
    EXPECT_EQ(KindAt(2, 1), CELL_WALL);
    EXPECT_EQ(board_cursor, 1);
    EditorFrame({.dx = 1, .decide = 1}); // call 21: the repeat step
    EXPECT_EQ(board_cursor, 2);
    EXPECT_EQ(KindAt(3, 1), CELL_EMPTY);
    EditorFrame({.dx = 1, .decide = 1});
    EXPECT_EQ(KindAt(3, 1), CELL_WALL);
    // Column 3 of the grid is at 24 + 16 * 3 = 72, the same as 40 + 16 * 2 counted from the first
    // interior column.
    EXPECT_EQ(editor_records[EDITOR_RECORD_BOARD_CURSOR].x, 40 + 16 * 2);
    EXPECT_EQ(editor_records[EDITOR_RECORD_PAINT_CURSOR].y, 16);
}

TEST_F(EditorTest, PaletteCells) {
    struct Case {
        int32_t cell;
        int32_t mode_after;
        int32_t kind_after; // -1: unchanged
        int32_t tile_after;
        int32_t sound;
    };
    // The palette has rows of 12 cells. In the second row the kind is the cell minus 8, in the
    // third the tile is the cell minus 24, so cell 32 gives tile 8. Cells without an entry, such
    // as 4, 11, 33 and 35, request SE_MAKE and keep the palette open. A tile choice keeps it open
    // too, while a kind choice returns to painting.
    const Case cases[] = {
        {0, EDITOR_PAINT, CELL_EMPTY, 0, SE_DECIDE},
        {3, EDITOR_PAINT, CELL_COVERED_STONE, 0, SE_DECIDE},
        {4, EDITOR_PALETTE, -1, 0, SE_MAKE},
        {11, EDITOR_PALETTE, -1, 0, SE_MAKE},
        {12, EDITOR_PAINT, CELL_WALL, 0, SE_DECIDE},
        {23, EDITOR_PAINT, CELL_ELEVATOR, 0, SE_DECIDE},
        {24, EDITOR_PALETTE, -1, 0, SE_DECIDE},
        {32, EDITOR_PALETTE, -1, 8, SE_DECIDE},
        {33, EDITOR_PALETTE, -1, 0, SE_MAKE},
        {35, EDITOR_PALETTE, -1, 0, SE_MAKE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell);
        OpenNewMapAndPaint();
        paint_kind = CELL_JELLY;
        EditorFrame({.pause = 1});
        ASSERT_EQ(editor_mode, EDITOR_PALETTE);
        EXPECT_EQ(palette_cursor, CELL_JELLY + 8);
        // The kind's palette cell is 18, which is column 6 of row 1, so the mark stands at x 176,
        // y 40.
        EXPECT_EQ(editor_records[EDITOR_RECORD_KIND_MARK].x, 80 + 16 * 6);
        EXPECT_EQ(editor_records[EDITOR_RECORD_KIND_MARK].y, 24 + 16);
        palette_cursor = c.cell;
        map_changed = 0;
        SetInput({});
        UpdateEditor();
        ClearSoundRequests();
        SetInput({.decide = 1, .pause = 1}); // pause still held: its latch keeps it quiet
        UpdateEditor();
        EXPECT_EQ(editor_mode, c.mode_after);
        EXPECT_EQ(paint_kind, c.kind_after == -1 ? CELL_JELLY : c.kind_after);
        EXPECT_EQ(edit_map.bg_tile, c.tile_after);
        // Cell 24 chooses tile 0, which the new map already has, so it does not count as a change.
        EXPECT_EQ(map_changed, c.tile_after != 0 ? 1 : 0);
        EXPECT_EQ(se_requests[c.sound], 1);
        if (c.tile_after != 0) {
            EXPECT_EQ(editor_records[EDITOR_RECORD_TILE_MARK].x, 80 + 16 * c.tile_after);
        }
        if (c.mode_after == EDITOR_PAINT) {
            // The decide press that chose the kind does not paint.
            EditorFrame({.decide = 1});
            EXPECT_EQ(KindAt(1, 1), CELL_EMPTY);
        }
    }
}

TEST_F(EditorTest, PauseHeldIntoThePaletteDoesNotCloseIt) {
    OpenNewMapAndPaint();
    EditorFrame({.pause = 1});
    ASSERT_EQ(editor_mode, EDITOR_PALETTE);
    for (int32_t i = 0; i < 5; ++i) EditorFrame({.pause = 1});
    EXPECT_EQ(editor_mode, EDITOR_PALETTE);
    // One frame with pause up clears its latch, and the next press then closes the palette.
    EditorFrame({});
    EditorFrame({.pause = 1});
    EXPECT_EQ(editor_mode, EDITOR_PAINT);
    EXPECT_EQ(palette_cursor_frame, 0);
}

TEST_F(EditorTest, LatchesCarryAcrossModes) {
    // Back held from painting into the menu and into painting again does not act until it
    // has been seen up by a painting frame.
    OpenNewMapAndPaint();
    EditorFrame({.back = 1});
    ASSERT_EQ(editor_mode, EDITOR_MENU);
    editor_menu_item = EDITOR_MENU_EDIT;
    // Deciding in the menu while back stays down takes two updates: decide up, then decide down.
    SetInput({.back = 1});
    UpdateEditor();
    SetInput({.decide = 1, .back = 1});
    UpdateEditor();
    ASSERT_EQ(editor_mode, EDITOR_PAINT);
    EditorFrame({.back = 1});
    EXPECT_EQ(editor_mode, EDITOR_PAINT);
    EditorFrame({});
    EditorFrame({.back = 1});
    EXPECT_EQ(editor_mode, EDITOR_MENU);

    // A pick clears the other latches, so a pause held through it acts at once after.
    OpenNewMapAndPaint();
    EditorFrame({.pause = 1});
    EditorFrame({.pause = 1}); // the palette ignores the held pause
    EditorFrame({});
    // This second press closes the palette and leaves the pause latch set when painting resumes.
    EditorFrame({.pause = 1});
    ASSERT_EQ(editor_mode, EDITOR_PAINT);
    EditorFrame({.punch = 1, .pause = 1});
    EXPECT_EQ(editor_mode, EDITOR_PAINT); // the pick acts, the pause does not
    EditorFrame({.punch = 1, .pause = 1});
    EXPECT_EQ(editor_mode, EDITOR_PALETTE);
}

TEST_F(EditorTest, BoardCursorAnimatesOnlyWhilePainting) {
    OpenNewMapAndPaint();
    // Twelve frames are enough for at least one animation step; the check leaves the exact pace
    // open.
    for (int32_t i = 0; i < 12; ++i) EditorFrame({});
    EXPECT_GE(board_cursor_frame, 1);
    EXPECT_EQ(editor_records[EDITOR_RECORD_BOARD_CURSOR].picture,
              FAKE_CURSOR_FRAME + board_cursor_frame);
    EditorFrame({.back = 1});
    EXPECT_EQ(board_cursor_frame, 0);
    EXPECT_EQ(editor_records[EDITOR_RECORD_BOARD_CURSOR].picture, FAKE_CURSOR_FRAME);
}

} // namespace

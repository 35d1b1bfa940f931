/*
 * Draws the editor onto an off-screen canvas and reads single pixels back, so the checks rest on
 * what is really shown. The fixture swaps the fake picture handles for small plain pictures; a
 * test then sets the map, records and mode, draws a frame and compares a pixel with the colour
 * expected on top. All of that state sits in the editor's globals, which the fixture sets up again
 * before each test.
 */
#include "tests/editor/editor_fixture.h"

#include "kit/headless.h"
#include "kit/inspect.h"

namespace {

constexpr uint32_t RED = 0xFFFF0000u;
constexpr uint32_t BLUE = 0xFF0000FFu;

// Plain coloured pictures stand in for the editor's sheets, so what lands on the canvas
// can be told apart.
class EditorDrawTest : public EditorTest {
  protected:
    // The base SetUp must run first: it fills the picture tables with fake handles, which are
    // replaced here. DxLib has to be started before MakeScreen can give out real ones.
    void SetUp() override {
        EditorTest::SetUp();
        HeadlessReset();
        ASSERT_EQ(DxLib_Init(), 0);
        int32_t clear = MakeScreen(16, 16, TRUE);
        for (int32_t& picture : edit_kind_pictures) picture = clear;
        edit_kind_pictures[EDIT_TILE_FRAME_FIRST + 3] = Solid(16, 16, RED);
        edit_kind_pictures[CELL_WALL] = Solid(16, 16, BLUE);
        ResetEditor();
        // The index runs down each column of 15 rows. For i = 96 that is column 6, row 6, placed
        // at x 24 + 96 = 120 and y 96.
        for (int32_t i = 0; i < EDITOR_CELL_COUNT; ++i) { // placed by the first load only
            editor_grid[i].x = 24 + 16 * (i / 15);
            editor_grid[i].y = 16 * (i % 15);
        }
        for (DrawRecord& record : editor_records) record.picture = 0;
        canvas = MakeScreen(320, 240, FALSE);
        SetDrawScreen(canvas);
    }
    void TearDown() override {
        DxLib_End();
        HeadlessReset();
    }
    // Leaves the new picture as the draw target, so the canvas must be selected again before a
    // frame is drawn, as Draw does.
    int32_t Solid(int32_t width, int32_t height, uint32_t argb) {
        int32_t picture = MakeScreen(width, height, TRUE);
        SetDrawScreen(picture);
        DrawBox(0, 0, width, height, argb & 0xFFFFFFu, TRUE);
        return picture;
    }
    // A failed read gives 0, which differs from the opaque colours the tests expect.
    uint32_t PixelAt(int32_t x, int32_t y) {
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        if (KitGraphPixels(canvas, &pixels, &width, &height, &pitch) != 0) return 0;
        return pixels[y * pitch + x];
    }
    void Draw() {
        SetDrawScreen(canvas);
        ClearDrawScreen();
        DrawEditor();
        DrawNameEntry();
    }
    int32_t canvas = 0;
};

TEST_F(EditorDrawTest, TileShowsUnderEveryCellAndThePaintCursorIsTranslucent) {
    edit_map.bg_tile = 3;
    editor_records[EDITOR_RECORD_PAINT_CURSOR].picture = edit_kind_pictures[CELL_WALL];
    Draw();
    EXPECT_EQ(PixelAt(24 + 16 * 6 + 8, 16 * 6 + 8), RED); // an empty interior cell
    EXPECT_EQ(PixelAt(24 + 8, 16 * 14 + 8), RED);         // a border cell
    // The paint cursor is on cell (1, 1), whose corner is at (24 + 16, 16).
    uint32_t blended = PixelAt(40 + 8, 16 + 8);
    EXPECT_NE(blended, RED);
    EXPECT_NE(blended, BLUE);
    EXPECT_GT(blended & 0xFFu, 0x80u);            // mostly the cursor's blue
    EXPECT_GT((blended >> 16) & 0xFFu, 0x20u);    // with the tile showing through
    EXPECT_EQ(PixelAt(40 + 16 + 8, 16 + 8), RED); // and nothing translucent after it
}

// All four window pictures are set at once and cover (100, 100), so the mode alone decides that
// pixel's colour.
TEST_F(EditorDrawTest, EachWindowShowsOnlyInItsMode) {
    edit_map.bg_tile = 3;
    const uint32_t music = 0xFF00FF00u, leave = 0xFF00FFFFu, palette = 0xFFFF00FFu,
                   notice = 0xFFFFFF00u;
    editor_records[EDITOR_RECORD_MUSIC_WINDOW].picture = Solid(100, 100, music);
    editor_records[EDITOR_RECORD_LEAVE].picture = Solid(100, 40, leave);
    editor_records[EDITOR_RECORD_PALETTE].picture = Solid(100, 100, palette);
    editor_records[EDITOR_RECORD_NOTICE].picture = Solid(40, 40, notice);
    const struct {
        int32_t mode;
        uint32_t shown;
    } cases[] = {
        {EDITOR_MENU, RED},      {EDITOR_PAINT, RED},       {EDITOR_NAME, RED},
        {EDITOR_MUSIC, music},   {EDITOR_LEAVE_ASK, leave}, {EDITOR_PALETTE, palette},
        {EDITOR_NOTICE, notice},
    };
    for (const auto& c : cases) {
        editor_mode = c.mode;
        Draw();
        EXPECT_EQ(PixelAt(100, 100), c.shown) << "mode " << c.mode;
    }
}

TEST_F(EditorDrawTest, NameDialogShowsOnlyWhileOpen) {
    edit_map.bg_tile = 3;
    // The dialog spans x 44 to 143 and y 80 to 139, which takes in the tested pixel.
    name_entry_records[NAME_ENTRY_DIALOG] = {44, 80, Solid(100, 60, BLUE)};
    name_entry_open = 0;
    Draw();
    EXPECT_EQ(PixelAt(100, 100), RED);
    name_entry_open = 1;
    Draw();
    EXPECT_EQ(PixelAt(100, 100), BLUE);
}

} // namespace

namespace {

TEST_F(EditorDrawTest, MenuDrawsANameOnlyForAValidSlot) {
    for (DrawRecord& record : map_menu_records) record.picture = 0;
    for (auto& row : map_row_records) {
        for (DrawRecord& record : row) record.picture = 0;
    }
    // The name picture stays set for all three statuses, so black in the last two cases comes from
    // the status check in drawing and not from a missing picture.
    map_row_records[3][MAP_ROW_NAME] = {160, 80, Solid(8, 8, BLUE)};
    const struct {
        int32_t status;
        uint32_t shown;
    } cases[] = {{SLOT_VALID, BLUE}, {SLOT_EMPTY, 0xFF000000u}, {SLOT_INVALID, 0xFF000000u}};
    for (const auto& c : cases) {
        map_slot_status[3] = c.status;
        SetDrawScreen(canvas);
        ClearDrawScreen();
        DrawEditMapMenu();
        EXPECT_EQ(PixelAt(164, 84), c.shown) << "status " << c.status;
    }
}

} // namespace

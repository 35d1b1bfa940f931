// Stage loading: the built-in layouts, the fallback layout, music, tile and the HUD numbers.
#include <gtest/gtest.h>

#include "editor/edit_map.h"
#include "menus/config_menu.h"
#include "play/board.h"
#include "play/board_draw.h"
#include "play/player.h"
#include "play/stage.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "tests/play/board_fixture.h"
#include "tests/support/game_dir.h"

namespace {

// The tests load stages through LoadStage and compare the resulting board, music, background tile
// and HUD records with expected tables. A layout is stored row by row while the board is kept
// column by column, so much of the checking is about that transposition and about the border,
// which becomes wall whatever the layout holds there. Built-in stages come from GetStageLayout,
// user maps from files in a temporary game directory, and a map that cannot be loaded gives the
// fallback layout plus a failure scene. The results land in globals, which the fixture's Load
// resets before each stage.
constexpr int32_t B = 254; // the border byte of every built-in record

// Stage 0 and the fallback layout as the game's tables give them, number by number.
constexpr uint8_t stage0_bytes[15][17] = {
    {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, B},
    {B, 4, 0, 0, 0, 6, 0, 6, 0, 4, 4, 4, 4, 0, 0, 2, B},
    {B, 0, 0, 0, 4, 4, 0, 4, 0, 4, 4, 0, 0, 0, 4, 4, B},
    {B, 0, 1, 0, 4, 4, 4, 4, 0, 0, 6, 0, 4, 0, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 6, 0, 4, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, B},
    {B, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, B},
    {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
};
// Row 13 holds the start (1) in column 1 and the five stones (2) in columns 3, 6, 9, 12 and 15.
// The missing-map test relies on these for its player cell and its stone count of 5.
constexpr uint8_t fallback_bytes[15][17] = {
    {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
    {B, 5, 0, 0, 0, 4, 0, 0, 5, 0, 4, 4, 0, 0, 0, 0, B},
    {B, 5, 0, 0, 4, 0, 4, 5, 0, 5, 4, 0, 4, 0, 0, 0, B},
    {B, 5, 0, 0, 4, 0, 4, 5, 5, 5, 4, 0, 4, 0, 0, 0, B},
    {B, 5, 0, 0, 4, 0, 4, 5, 0, 5, 4, 0, 4, 0, 0, 0, B},
    {B, 5, 5, 5, 0, 4, 0, 5, 0, 5, 4, 4, 0, 0, 0, 0, B},
    {B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B},
    {B, 5, 5, 5, 4, 4, 0, 5, 5, 0, 0, 4, 0, 5, 5, 0, B},
    {B, 5, 0, 0, 4, 0, 4, 5, 0, 5, 4, 0, 4, 5, 0, 5, B},
    {B, 5, 5, 0, 4, 4, 0, 5, 5, 0, 4, 0, 4, 5, 5, 0, B},
    {B, 5, 0, 0, 4, 0, 4, 5, 0, 5, 4, 0, 4, 5, 0, 5, B},
    {B, 5, 5, 5, 4, 0, 4, 5, 0, 5, 0, 4, 0, 5, 0, 5, B},
    {B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B},
    {B, 1, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2, B},
    {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
};

// The fixture gives the HUD pictures distinct made-up numbers, so a test can tell from a record's
// picture alone which digit, label or key was chosen.
class Stage : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadBoardGraphics(); // lays out the HUD records (the sheets are not needed here)
        UseNumberedPictures();
        // Digit d is picture 500 + d, and the blank frame 10 is 510.
        for (int32_t i = 0; i < DIGIT_FRAME_COUNT; i++) digit_sprites[i] = 500 + i;
        stage_label_frames[0] = 600;
        stage_label_frames[1] = 601;
        button_key_pictures[BUTTON_PAUSE] = 700;
        // A known scene that loading must leave alone on success, so a switch to SCENE_LOAD_FAILED
        // is visible.
        scene = SCENE_TITLE;
    }
    // Board and player are reset first because several tests load one stage after another, and
    // nothing of the previous one may count in the next.
    static void Load(int32_t number, int32_t from_edit_map) {
        ResetBoard();
        ResetPlayer(0);
        LoadStage(number, from_edit_map);
    }
};

TEST_F(Stage, RecordsHoldTheTablesBytes) {
    for (int32_t r = 0; r < 15; r++) {
        for (int32_t c = 0; c < 17; c++) {
            // Records are row-major: column 2, row 7 is byte 7 * 17 + 2 = 121.
            ASSERT_EQ(GetStageLayout(0)[r * 17 + c], stage0_bytes[r][c]) << c << "," << r;
            ASSERT_EQ(fallback_layout[r * 17 + c], fallback_bytes[r][c]) << c << "," << r;
        }
    }
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        const uint8_t* record = GetStageLayout(s);
        // The 15 * 17 cells fill bytes 0 to 254, so byte 255 is the one just after the layout.
        EXPECT_EQ(record[255], 0) << s;
        for (int32_t r = 0; r < 15; r++)
            for (int32_t c = 0; c < 17; c++)
                if (IsBorderCell(c, r)) {
                    ASSERT_EQ(record[r * 17 + c], B) << s;
                }
    }
}

TEST_F(Stage, BuiltInStagesLoadRowsIntoColumnsWithWalledBorder) {
    Load(0, 0);
    for (int32_t r = 0; r < 15; r++) {
        for (int32_t c = 0; c < 17; c++) {
            const uint8_t expected = IsBorderCell(c, r) ? CELL_WALL : stage0_bytes[r][c];
            // The board is column-major: the start at column 2, row 7 is record byte 121 but board
            // cell 2 * 15 + 7 = 37. Stage 0 is not symmetric, so a missed transposition shows
            // here.
            ASSERT_EQ(board_cells[c * 15 + r].kind, expected) << c << "," << r;
            // The layout buffer keeps the same column order as the board and already has the
            // border bytes turned into walls.
            ASSERT_EQ(layout_buffer[c * 15 + r], expected) << c << "," << r;
        }
    }
    EXPECT_EQ(stones_total, 1);
    EXPECT_EQ(player_cell.col, 2);
    EXPECT_EQ(player_cell.row, 7);
    EXPECT_EQ(player.facing, 1);
    // A successful load does not touch the scene.
    EXPECT_EQ(scene, SCENE_TITLE);
}

TEST_F(Stage, EveryBuiltInStageHasOneStartInsideAndAStone) {
    for (int32_t s = 0; s < STAGE_COUNT; s++) {
        SCOPED_TRACE(s);
        Load(s, 0);
        int32_t starts = 0;
        // The comparison adds 0 or 1, which makes this a count of start cells.
        for (int32_t c = 0; c < 17; c++)
            for (int32_t r = 0; r < 15; r++) starts += CellAt(c, r).kind == CELL_PLAYER;
        EXPECT_EQ(starts, 1);
        EXPECT_FALSE(IsBorderCell(player_cell.col, player_cell.row));
        EXPECT_GE(stones_total, 1);
    }
}

TEST_F(Stage, MusicTileAndHudFollowTheStageNumber) {
    // The number is clamped to 0 to 99. The tile is stage / 10, the shown world is one more than
    // that, and the shown stage is stage % 10 + 1. Stage 57 gives tile 5 and reads world 6, stage
    // 8. A shown 10 is split into the digits 1 and 0, and below 10 the tens digit is the blank
    // frame.
    struct Case {
        int32_t number;
        int32_t stage, bgm, tile;
        int32_t x_world_ones, x_world_tens, x_separator, x_stage_ones, x_stage_tens;
        int32_t world_ones, world_tens, stage_ones, stage_tens; // digit frames, 10 blank
    };
    const Case cases[] = {
        {-5, 0, BGM_STAGE_1, 0, 73, 65, 81, 89, 81, 1, 10, 1, 10},
        {0, 0, BGM_STAGE_1, 0, 73, 65, 81, 89, 81, 1, 10, 1, 10},
        {9, 9, BGM_WORLD_END, 0, 73, 65, 81, 97, 89, 1, 10, 0, 1},
        {19, 19, BGM_WORLD_END, 1, 73, 65, 81, 97, 89, 2, 10, 0, 1},
        {45, 45, BGM_STAGE_5, 4, 73, 65, 81, 89, 81, 5, 10, 6, 10},
        {57, 57, BGM_STAGE_2, 5, 73, 65, 81, 89, 81, 6, 10, 8, 10},
        {90, 90, BGM_FINAL_WORLD, 9, 81, 73, 89, 97, 89, 0, 1, 1, 10},
        {99, 99, BGM_WORLD_END, 9, 81, 73, 89, 105, 97, 0, 1, 0, 1},
        {150, 99, BGM_WORLD_END, 9, 81, 73, 89, 105, 97, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Load(c.number, 0);
        EXPECT_EQ(stage_index, c.stage);
        EXPECT_EQ(playing_edit_map, 0);
        EXPECT_EQ(stage_bgm, c.bgm);
        EXPECT_EQ(stage_bg_tile, c.tile);
        EXPECT_EQ(hud_records[0].picture, 600);
        // World 10 needs a second digit, which moves the world digits, the separator and the stage
        // digits 8 pixels right. Stage 10 moves the stage digits by another 8: the stage ones
        // stand at 89, at 97 with one of the two, and at 105 in stage 99.
        EXPECT_EQ(hud_records[1].x, c.x_world_ones);
        EXPECT_EQ(hud_records[2].x, c.x_world_tens);
        EXPECT_EQ(hud_records[3].x, c.x_separator);
        EXPECT_EQ(hud_records[4].x, c.x_stage_ones);
        EXPECT_EQ(hud_records[5].x, c.x_stage_tens);
        EXPECT_EQ(hud_records[1].picture, 500 + c.world_ones);
        EXPECT_EQ(hud_records[2].picture, 500 + c.world_tens);
        EXPECT_EQ(hud_records[4].picture, 500 + c.stage_ones);
        EXPECT_EQ(hud_records[5].picture, 500 + c.stage_tens);
        EXPECT_EQ(hud_records[7].picture, 700);
        for (const DrawRecord& record : hud_records) EXPECT_EQ(record.y, 1);
        // The label and records 6 and 7 keep their x whatever the widths of the numbers.
        EXPECT_EQ(hud_records[0].x, 25);
        EXPECT_EQ(hud_records[6].x, 214);
        EXPECT_EQ(hud_records[7].x, 287);
    }
}

TEST_F(Stage, AMissingUserMapLoadsTheFallbackAndFailsTheScene) {
    TempGameDir dir(false);
    // One slot within the range and one past each end: 20 is clamped to 14 and -2 to 0.
    for (int32_t slot : {3, 20, -2}) {
        SCOPED_TRACE(slot);
        // Set again in each pass, because the previous pass left SCENE_LOAD_FAILED and the check
        // below would then prove nothing.
        scene = SCENE_TITLE;
        Load(slot, 1);
        // The failure is reported through the scene, yet the board is still filled with a complete
        // layout.
        EXPECT_EQ(scene, SCENE_LOAD_FAILED);
        EXPECT_EQ(stage_index, slot < 0 ? 0 : slot > 14 ? 14 : slot);
        EXPECT_EQ(playing_edit_map, 1);
        EXPECT_EQ(stage_bgm, BGM_STAGE_1);
        EXPECT_EQ(stage_bg_tile, 0);
        EXPECT_EQ(hud_records[0].picture, 601);
        EXPECT_EQ(stones_total, 5);
        EXPECT_EQ(player_cell.col, 1);
        EXPECT_EQ(player_cell.row, 13);
        for (int32_t r = 0; r < 15; r++)
            for (int32_t c = 0; c < 17; c++)
                ASSERT_EQ(CellAt(c, r).kind, IsBorderCell(c, r) ? CELL_WALL : fallback_bytes[r][c]);
    }
}

TEST_F(Stage, AUserMapLoadsTransposedWithWallsAndElevators) {
    TempGameDir dir(false);
    // Zeroed first, so cells not set below are empty, border cells included.
    EditMapRecord map{};
    map.mark = VALID_MARK;
    map.bgm_choice = 5;
    map.bg_tile = 3;
    map.map_version = 1;
    // Empty everywhere, the border too; a start, a stone, a byte of 40 and a lone wall in
    // cells no transpose could swap.
    map.map_cells[2 * 17 + 5] = CELL_PLAYER;
    map.map_cells[9 * 17 + 3] = CELL_STONE;
    // Column 11, row 4. 40 stands for a byte that is no cell kind, and the loader must turn it
    // into an elevator.
    map.map_cells[4 * 17 + 11] = 40;
    map.map_cells[12 * 17 + 1] = CELL_WALL;
    // Slots count from 0 but file names from 1, so slot 2 is map_03.
    dir.write("edit_files/map_03.dat",
              std::string(reinterpret_cast<const char*>(&map), sizeof map));
    Load(2, 1);
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(stage_index, 2);
    EXPECT_EQ(playing_edit_map, 1);
    // The music and the tile come from the map's own fields; stage number 2 would give tile 0.
    EXPECT_EQ(stage_bgm, BGM_WORLD_END);
    EXPECT_EQ(stage_bg_tile, 3);
    EXPECT_EQ(hud_records[0].picture, 601);
    // Byte 2 * 17 + 5 is column 5, row 2. A load without the transposition would not put the start
    // there.
    EXPECT_EQ(player_cell.col, 5);
    EXPECT_EQ(player_cell.row, 2);
    EXPECT_EQ(stones_total, 1);
    EXPECT_EQ(CellAt(3, 9).kind, CELL_STONE);
    EXPECT_EQ(CellAt(11, 4).kind, CELL_ELEVATOR);
    EXPECT_EQ(CellAt(11, 4).graphic, FAKE_CHIP_BASE + 322);
    EXPECT_EQ(CellAt(1, 12).kind, CELL_WALL);
    for (int32_t c = 0; c < 17; c++) {
        for (int32_t r = 0; r < 15; r++) {
            // The file left these cells empty, so the walls can come only from the loader.
            if (IsBorderCell(c, r)) {
                ASSERT_EQ(CellAt(c, r).kind, CELL_WALL) << c << "," << r;
            }
        }
    }
}

} // namespace

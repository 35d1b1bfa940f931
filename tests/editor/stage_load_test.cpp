#include "tests/editor/editor_fixture.h"

#include "play/stage.h"

namespace {

TEST_F(EditorTest, StageLoadingPlaysAValidMapAndFallsBackOtherwise) {
    EditMapRecord map = MakeValidMap();
    map.bgm_choice = 5;
    map.bg_tile = 9;
    map.map_cells[14 * 17 + 5] = CELL_STONE; // border bytes load as walls
    dir.write(MapFile(14), Bytes(map));
    scene = SCENE_TITLE;
    ResetBoard();
    LoadStage(20, 1); // slots clamp to 14
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(stage_index, 14);
    EXPECT_EQ(playing_edit_map, 1);
    EXPECT_EQ(stage_bgm, BGM_WORLD_END);
    EXPECT_EQ(stage_bg_tile, 9);
    EXPECT_EQ(stones_total, 1);
    EXPECT_EQ(player_cell.col, 1);
    EXPECT_EQ(player_cell.row, 13);

    map.map_cells[13 * 17 + 9] = CELL_PLAYER; // a second start: not a map the editor saves
    dir.write(MapFile(14), Bytes(map));
    ResetBoard();
    LoadStage(14, 1);
    EXPECT_EQ(scene, SCENE_LOAD_FAILED);
    EXPECT_EQ(stage_bgm, BGM_STAGE_1);
    EXPECT_EQ(stage_bg_tile, 0);
    EXPECT_EQ(stones_total, 5); // the fallback layout
    // Its clear must not stamp the stale image into the slot.
    std::string before = dir.read(MapFile(14));
    EXPECT_EQ(WriteEditMap(1, 14), -1);
    EXPECT_EQ(dir.read(MapFile(14)), before);
}

} // namespace

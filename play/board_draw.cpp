// Board pictures, the shared cell animation and the board's two draw layers.
#include "play/board_draw.h"

#include "kit/kit.h"
#include "play/stage.h"
#include "shell/glyphs.h"
#include "shell/scene.h"

int32_t bg_tile_frames[BG_TILE_COUNT];
int32_t stage_label_frames[2];
GridPosition bg_grid[BOARD_CELL_COUNT];
DrawRecord bar_records[2];
DrawRecord hud_records[HUD_RECORD_COUNT];
int32_t cell_anim_counter;

constexpr int32_t HUD_SEPARATOR_GLYPH = 51;

// Fills the positions column by column, the same order as CellIndex.
void InitBackgroundGrid() {
    int32_t i = 0;
    for (int32_t c = 0; c < BOARD_COLUMNS; c++)
        for (int32_t r = 0; r < BOARD_ROWS; r++) bg_grid[i++] = {24 + 16 * c, 16 * r};
}

int32_t LoadBoardGraphics() {
    ResetBoard();
    // The board is reset at every call, while the pictures are loaded only the first time.
    if (assets_loaded) return 0;

    InitBackgroundGrid();
    for (int32_t i = 0; i < HUD_RECORD_COUNT; i++) hud_records[i] = {25, 1, 0};
    hud_records[6].x = 214;
    hud_records[7].x = 287;
    hud_records[3].picture = glyph_sprites[HUD_SEPARATOR_GLYPH];
    bar_records[0] = {24, 0, 0};
    bar_records[1] = {24, 230, 0};

    // The 23 by 16 sheet is cut row by row, which is what lets the board find kind k's pictures
    // from index (k - 1) * 23 on.
    if (LoadDivGraph("game_files/graph/game/glass_chip_01.png", CHIP_FRAME_COUNT, 23, 16, 16, 16,
                     chip_frames, FALSE) == -1)
        return -1;
    if (LoadDivGraph("game_files/graph/game/glass_chip_bg.png", BG_TILE_COUNT, 10, 1, 16, 16,
                     bg_tile_frames, FALSE) == -1)
        return -1;
    if (LoadDivGraph("game_files/graph/game/mes_game_001.png", 2, 1, 2, 72, 8, stage_label_frames,
                     FALSE) == -1)
        return -1;
    int32_t key_label = LoadGraph("game_files/graph/menu/mes_reskey_001.png");
    if (key_label == -1) return -1;
    hud_records[6].picture = key_label;
    int32_t bar = LoadGraph("game_files/graph/game/glass_chip_bar.png");
    if (bar == -1) return -1;
    bar_records[0].picture = bar;
    bar_records[1].picture = bar;
    return 0;
}

// The shared counter runs from 0 to 43 and each picture lasts two frames, so the offset goes from
// 0 to 21 and never reaches the still look at 22. Cells with animated 0 keep the picture they were
// given.
void AnimateBoardCells() {
    for (BoardCell& cell : board_cells)
        if (cell.animated == 1) cell.graphic = chip_frames[cell.anim_base + cell_anim_counter / 2];
    cell_anim_counter = (cell_anim_counter + 1) % CELL_ANIM_CYCLE;
}

// Layer 0 draws the tiles first and the cells over them; any other value draws the edge bars and
// then the HUD.
void DrawBoard(int32_t layer) {
    if (layer == 0) {
        int32_t tile = bg_tile_frames[stage_bg_tile];
        for (const GridPosition& p : bg_grid) DrawGraph(p.x, p.y, tile, TRUE);
        for (const BoardCell& cell : board_cells) DrawGraph(cell.x, cell.y, cell.graphic, TRUE);
        return;
    }
    for (const DrawRecord& bar : bar_records) DrawRecordGraph(bar);
    for (int32_t i = 0; i < HUD_RECORD_COUNT; i++) {
        // On a user map only records 0, 6 and 7 are drawn.
        if (playing_edit_map == 1 && i >= 1 && i <= 5) continue;
        DrawRecordGraph(hud_records[i]);
    }
}

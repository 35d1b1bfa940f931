// Board pictures, the shared cell animation and the board's two draw layers: the tiles and
// cells under everything, the edge bars and the play HUD over the character and effects.
#pragma once

#include <cstdint>

#include "play/board.h"
#include "shell/draw_record.h"

constexpr int32_t BG_TILE_COUNT = 10;
constexpr int32_t HUD_RECORD_COUNT = 8;
constexpr int32_t CELL_ANIM_CYCLE = 2 * CHIP_FRAMES_PER_KIND - 2; // 44 frames

struct GridPosition {
    int32_t x;
    int32_t y;
};

extern int32_t bg_tile_frames[BG_TILE_COUNT];
extern int32_t stage_label_frames[2];
extern GridPosition bg_grid[BOARD_CELL_COUNT];
extern DrawRecord bar_records[2];
extern DrawRecord hud_records[HUD_RECORD_COUNT];
extern int32_t cell_anim_counter;

int32_t LoadBoardGraphics();
void InitBackgroundGrid();
void AnimateBoardCells();
void DrawBoard(int32_t layer);

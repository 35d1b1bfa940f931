// The two scripted sequences of a stage: the warp-in, and the clear with its banner, the
// sweep in rings around the character and the warp-out.
#pragma once

#include <cstdint>

constexpr int32_t BANNER_PIECE_COUNT = 17;
constexpr int32_t BANNER_PICTURE_COUNT = 72; // 4 by 18 pictures of 8 by 40

struct BannerPiece {
    int32_t x;
    int32_t y;
    int32_t state; // 0 appearing, 1 growing, 2 settled
    int32_t picture;
    int32_t started;
};

extern BannerPiece clear_banner[BANNER_PIECE_COUNT];
extern int32_t banner_phase; // 0 waiting, 1 pieces appearing
extern int32_t banner_timer;
extern int32_t banner_pictures[BANNER_PICTURE_COUNT];

int32_t LoadClearBanner();
void ResetClearBanner();
void UpdateClearBanner();
void DrawClearBanner();
int32_t ClearRing(int32_t col, int32_t row, int32_t radius);
int32_t UpdateStageEntry();
int32_t UpdateStageClearExit();
int32_t UpdateWarpJump();

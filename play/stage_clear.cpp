// The warp-in, and the stage clear: the banner, the sweep in rings and the warp-out.
#include "play/stage_clear.h"

#include "kit/kit.h"
#include "play/board.h"
#include "play/effects.h"
#include "play/player.h"
#include "shell/scene.h"

BannerPiece clear_banner[BANNER_PIECE_COUNT];
int32_t banner_phase;
int32_t banner_timer;
int32_t banner_pictures[BANNER_PICTURE_COUNT];

constexpr int32_t BANNER_WAIT_FRAMES = 6;
constexpr int32_t BANNER_SHINE_CYCLE = 46;
constexpr int32_t BANNER_PICTURES_PER_ROW = 4;
constexpr int32_t SWEEP_RING_FRAMES = 6;
// The sweep and the jump share action_frame, so this must lie beyond the last ring. From column 1
// the ring of radius 14 still reaches column 15, at frame 84, and radius 15 finds nothing at frame
// 90.
constexpr int32_t EXIT_JUMP_START = 900;
constexpr int32_t SEQUENCE_DONE = 1000;
constexpr int32_t ROW_WARP = 10;

// Pixels the jump moves the character at each step 1..30: up 16, then back down 16.
constexpr int32_t warp_jump_dy[31] = {0, -2, -2, -2, -2, -1, -1, -1, -1, -1, -1, 0, -1, 0, -1, 0,
                                      0, 0,  1,  0,  1,  1,  1,  1,  1,  1,  1,  2, 2,  2, 2};
// The jump adds to player.y step by step, so a sum other than 0 would leave the character off its
// resting height.
static_assert([] {
    int32_t sum = 0, peak = 0;
    for (int32_t dy : warp_jump_dy) {
        sum += dy;
        peak = sum < peak ? sum : peak;
    }
    return sum == 0 && peak == -16;
}());

void ResetClearBanner() {
    banner_phase = 0;
    banner_timer = 0;
    for (BannerPiece& piece : clear_banner) {
        piece.state = 0;
        piece.started = 0;
        piece.picture = banner_pictures[0];
    }
}

int32_t LoadClearBanner() {
    if (!assets_loaded) {
        int32_t x = 68;
        for (int32_t i = 0; i < BANNER_PIECE_COUNT; i++) {
            // Pieces are 8 pixels apart, with 8 more before each index divisible by 3 and before
            // index 16: the first four stand at 68, 76, 84 and 100.
            if (i > 0) x += 8 + (i % 3 == 0 ? 8 : 0) + (i == 16 ? 8 : 0);
            clear_banner[i].x = x;
            clear_banner[i].y = 100;
        }
        if (LoadDivGraph("game_files/graph/game/glass_clear_01.png", BANNER_PICTURE_COUNT, 4, 18, 8,
                         40, banner_pictures, FALSE) == -1)
            return -1;
    }
    // Follows the loading because the reset gives the pieces banner_pictures[0]. Positions are set
    // on the first load and the reset keeps them.
    ResetClearBanner();
    return 0;
}

void UpdateClearBanner() {
    if (banner_phase == 0) {
        if (banner_timer == BANNER_WAIT_FRAMES) {
            banner_phase = 1;
            banner_timer = -1; // the next frame counts 0
        }
    } else {
        // One more piece starts per frame, which makes the wave. Piece 3 starts at timer 3, enters
        // state 1 at 9 and state 2 at 15.
        if (banner_timer < BANNER_PIECE_COUNT) clear_banner[banner_timer].started = 1;
        // The shine is taken from the common timer, not from a piece's own start, so the pieces in
        // state 2 flash together, twice per cycle.
        int32_t phase = banner_timer % BANNER_SHINE_CYCLE;
        bool shine = (phase >= 10 && phase <= 16) || (phase >= 24 && phase <= 30);
        for (int32_t j = 0; j < BANNER_PIECE_COUNT; j++) {
            BannerPiece& piece = clear_banner[j];
            if (!piece.started) continue;
            if (banner_timer == 6 + j) piece.state = 1;
            if (banner_timer == 12 + j) piece.state = 2;
            int32_t column = piece.state == 2 && shine ? 3 : piece.state;
            // Piece j uses sheet row j + 1; row 0 supplies the picture shown before a piece
            // starts.
            piece.picture = banner_pictures[(j + 1) * BANNER_PICTURES_PER_ROW + column];
        }
    }
    banner_timer++;
}

void DrawClearBanner() {
    for (const BannerPiece& piece : clear_banner) DrawGraph(piece.x, piece.y, piece.picture, TRUE);
}

// Needs anim_step at 0 to begin. The first call only sets up step 1, the next 30 move the
// character, and the 32nd returns 1. It goes on returning 1 until anim_step is reset.
int32_t UpdateWarpJump() {
    int32_t s = player.anim_step;
    if (s == 31) return 1;
    if (s >= 1 && s <= 30) player.y += warp_jump_dy[s];
    s++;
    player.anim_step = s;
    // The column advances every fourth step through 7 pictures, while the row alternates between
    // 10 and 11 on each step.
    if (s % 4 == 0) player.action_aux = (player.action_aux + 1) % 7;
    player.sprite = PlayerSprite(ROW_WARP + s % 2, player.action_aux);
    return 0;
}

int32_t UpdateStageEntry() {
    if (player.action_frame == 0)
        SpawnEffect(EFFECT_WARP, player.x - 16, player.y - 16, EFFECT_LAYER_OVER);
    player.action_frame++;
    if (player.action_frame < 999) {
        if (UpdateWarpJump()) {
            player.sprite = PlayerSprite(6, 0);
            // Jumping the counter to 1000 marks the jump as finished. The picture then holds until
            // the counter reaches 1003, three calls later.
            player.action_frame = SEQUENCE_DONE;
        }
        return 0;
    }
    if (player.action_frame < 1003) return 0;
    ResetPlayer(1);
    return 1;
}

// Empties the rim of a square around (col, row); radius 0 is the centre cell itself. Cells outside
// columns 1 to 15 and rows 1 to 13 are skipped, so the border walls stay. Returns 1 when no cell
// of the rim lies inside, and 0 otherwise, even if the cells were already empty.
int32_t ClearRing(int32_t col, int32_t row, int32_t radius) {
    int32_t result = 1;
    if (radius < 0) return result;
    for (int32_t c = col - radius; c <= col + radius; c++) {
        for (int32_t r = row - radius; r <= row + radius; r++) {
            bool on_ring =
                c == col - radius || c == col + radius || r == row - radius || r == row + radius;
            if (!on_ring || c < 1 || c > 15 || r < 1 || r > 13) continue;
            EmptyCell(c, r);
            result = 0;
            const BoardCell& cell = CellAt(c, r);
            SpawnEffect(EFFECT_SWEEP, cell.x - 8, cell.y - 8, EFFECT_LAYER_OVER);
        }
    }
    return result;
}

int32_t UpdateStageClearExit() {
    int32_t a = player.action_frame;
    if (a % SWEEP_RING_FRAMES == 0 && a < EXIT_JUMP_START) {
        // Rings start at frames 0, 6, 12 and so on with radius 0, 1, 2. The first ring wholly
        // outside the board's interior ends the sweep, and the jump begins in the same call with a
        // at 901.
        if (ClearRing(player.col, player.row, a / SWEEP_RING_FRAMES)) {
            a = EXIT_JUMP_START;
            player.anim_step = 0;
        }
    }
    a++;
    player.action_frame = a;
    if (a >= EXIT_JUMP_START + 1 && a <= 998) {
        if (UpdateWarpJump()) {
            SpawnEffect(EFFECT_WARP, player.x - 16, player.y - 16, EFFECT_LAYER_OVER);
            player.sprite = PlayerSprite(0, 0);
            player.action_frame = SEQUENCE_DONE;
            return 0;
        }
    }
    // After the jump the counter continues from 1000, so the sixth call returns 1. Nothing here
    // resets it, so later calls return 1 as well.
    int32_t result = a >= 1006 ? 1 : 0;
    // Limited to the sweep, since later this would overwrite the pictures chosen by the jump and
    // its ending.
    if (a <= EXIT_JUMP_START) player.sprite = PlayerSprite(ROW_WARP + a % 2, 0);
    return result;
}

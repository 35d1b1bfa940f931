/*
 * Hides a change of scene behind a grid of tiles. StartTransition notes the scene being left and
 * the target, then UpdateTransition runs once a frame: it closes the tiles from the left, changes
 * shown_scene when the closing half ends, opens them again and hands `scene` to the target.
 * wipe_timer and wipe_opening carry the progress between frames. LoadTransition has to place the
 * tiles and cut their pictures before the first wipe.
 */
#include "shell/transition.h"

#include "kit/kit.h"
#include "menus/ending.h"
#include "play/board.h"
#include "play/board_draw.h"
#include "play/effects.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage.h"
#include "shell/scene.h"
#include "shell/sound.h"

TransitionTile transition_tiles[TRANSITION_COLUMNS][TRANSITION_ROWS];
int32_t transition_frames[TRANSITION_FRAME_COUNT];
int32_t frame_overlay;
int32_t white_color;
int32_t shown_scene;
int32_t next_scene;
int32_t wipe_timer;
// 0 during the closing half, 1 during the opening half.
int32_t wipe_opening;
int32_t clear_flash;

namespace {

constexpr int32_t TILE_SIZE = 24;
constexpr int32_t TILES_LEFT = 16;
constexpr int32_t CLOSED_FRAME = TRANSITION_FRAME_COUNT - 1;
constexpr int32_t DYING_TIMER_WRAP = 1000;
constexpr int32_t DYING_ROW_EVEN = 4;
constexpr int32_t DYING_ROW_ODD = 9;

// The pause menu's restart: the stage is loaded afresh while every tile is closed.
void RestartStageBehindTiles() {
    ResetPlayState(1);
    LoadStage(stage_index, playing_edit_map);
    ReshapeBars();
    PlayBgm(BGM_STOP);
}

// The steps that close play's own frame, so the board does not freeze behind the tiles.
void KeepPlayAlive() {
    if (player_dying != 0) {
        player.dying_timer = (player.dying_timer + 1) % DYING_TIMER_WRAP;
        // The timer's parity swaps the row each frame; with a stride of 12 the index is 48 or 108.
        // The bound guards the table because the stride is a variable.
        const int32_t row = player.dying_timer % 2 == 0 ? DYING_ROW_EVEN : DYING_ROW_ODD;
        const int32_t index = row * sprite_row_stride;
        if (index >= 0 && index < PLAYER_SPRITE_COUNT) player.sprite = player_sprites[index];
    }
    AnimateBoardCells();
    UpdateEffects();
}

} // namespace

int32_t LoadTransition() {
    shown_scene = 0;
    next_scene = 0;
    wipe_timer = 0;
    wipe_opening = 0;
    clear_flash = 0;
    if (assets_loaded == 1) return 0;

    white_color = static_cast<int32_t>(GetColor(255, 255, 255));
    for (int32_t column = 0; column < TRANSITION_COLUMNS; column++) {
        for (int32_t row = 0; row < TRANSITION_ROWS; row++) {
            // Column 3, row 2 lands at (88, 48).
            transition_tiles[column][row] = {TILES_LEFT + TILE_SIZE * column, TILE_SIZE * row, 0,
                                             0};
        }
    }
    if (LoadDivGraph("game_files/graph/game/glass_change.png", TRANSITION_FRAME_COUNT,
                     TRANSITION_FRAME_COUNT, 1, TILE_SIZE, TILE_SIZE, transition_frames) == -1) {
        return -1;
    }
    frame_overlay = LoadGraph("game_files/graph/menu/bg_waku.png");
    if (frame_overlay == -1) return -1;
    return 0;
}

void StartTransition(int32_t target) {
    // Must be read before `scene` is overwritten at the end.
    shown_scene = scene;
    next_scene = target;
    wipe_timer = 0;
    wipe_opening = 0;
    for (auto& column : transition_tiles) {
        for (TransitionTile& tile : column) {
            tile.frame = 0;
            tile.picture = transition_frames[0];
        }
    }
    scene = SCENE_TRANSITION;
}

void UpdateTransition() {
    // One more column joins each frame: at wipe_timer 3 columns 0 to 3 move, so column 3 runs
    // three frames behind column 0.
    const int32_t last_column =
        wipe_timer < TRANSITION_COLUMNS - 1 ? wipe_timer : TRANSITION_COLUMNS - 1;
    for (int32_t column = 0; column <= last_column; column++) {
        for (TransitionTile& tile : transition_tiles[column]) {
            if (wipe_opening == 0) {
                // Columns that finish early wait at the last frame, which also keeps the picture
                // index in range.
                if (tile.frame < CLOSED_FRAME) tile.frame += 1;
            } else {
                if (tile.frame > 0) tile.frame -= 1;
            }
            tile.picture = transition_frames[tile.frame];
        }
    }

    // For the last column to finish, a half must last at least TRANSITION_COLUMNS - 1 +
    // CLOSED_FRAME frames.
    wipe_timer = (wipe_timer + 1) % TRANSITION_HALF_FRAMES;
    if (wipe_timer == 0) {
        if (wipe_opening == 0) {
            wipe_opening = 1;
            // Play leading to play is the restart; any other pair just changes the shown scene.
            if (shown_scene == SCENE_PLAY && next_scene == SCENE_PLAY) {
                RestartStageBehindTiles();
                // A user map that no longer reads as valid: the wipe stops here and the
                // next frame shows the error pictures.
                if (scene == SCENE_LOAD_FAILED) return;
            }
            shown_scene = next_scene;
        } else {
            wipe_opening = 0;
            // shown_scene already equals next_scene here, so the upkeep below still runs in this
            // last frame.
            scene = next_scene;
        }
    }

    if (shown_scene == SCENE_PLAY) KeepPlayAlive();
    // Testing both scenes keeps the ending moving through both halves, whether the wipe enters it
    // or, until the tiles close, leaves it.
    if (shown_scene == SCENE_ENDING || next_scene == SCENE_ENDING) AnimateEnding();
}

void DrawTransition() {
    for (const auto& column : transition_tiles) {
        for (const TransitionTile& tile : column) DrawGraph(tile.x, tile.y, tile.picture, TRUE);
    }
}

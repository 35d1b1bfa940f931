/*
 * Carries a move from the held direction to its end. BeginWalk chooses the kind and enters
 * PLAY_WALK; UpdateWalk then advances action_frame by one per call until it wraps to 0. In
 * between, a walk or climb shifts only the pixel position, while player.col and player.row keep
 * naming the old cell. The wrapping call updates the cell, takes a stone there and picks the next
 * play state.
 */
#include "play/walk.h"

#include "play/board.h"
#include "play/fall.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/rule_kinds.h"
#include "play/support.h"
#include "shell/sound.h"

static int32_t IsOpenAbove(uint8_t kind) {
    return kind == CELL_EMPTY || kind == CELL_STONE;
}

void BeginWalk() {
    int32_t dx = play_input.dx;
    player.action_kind = MOVE_NONE;
    uint8_t front = KindAt(player.col + dx, player.row);
    // Needs a nonzero dx, as 0 would differ from a facing of 1 or -1 and start a turn. Going the
    // other way takes two moves: the turn, then the walk.
    if (dx != player.facing) {
        player.action_kind = MOVE_TURN;
    } else if (front == CELL_EMPTY || front == CELL_STONE) {
        player.action_kind = MOVE_WALK;
    } else if (front == CELL_SPIKES) {
        // Tested before the climb, so spikes ahead are never climbed. A climb needs room both
        // above the obstacle and above the player.
        player.action_kind = MOVE_NONE;
    } else if (IsOpenAbove(KindAt(player.col + dx, player.row - 1)) &&
               IsOpenAbove(KindAt(player.col, player.row - 1))) {
        player.action_kind = MOVE_CLIMB;
    }
    if (player.action_kind != MOVE_NONE) play_state = PLAY_WALK;
}

// Where a walk or climb ends: takes a stone in the new cell, then moves the board cell.
// Returns 1 when the stone was the stage's last.
static int32_t EnterNewCell() {
    int32_t cleared = 0;
    if (CellAt(player.col, player.row).kind == CELL_STONE)
        cleared = CollectStone(player.x - 8, player.y - 8);
    MovePlayerCell(player.col, player.row);
    player.sprite = GetStandingPicture();
    return cleared;
}

static void EndWalk() {
    player.action_frame = 0;
    player.action_kind = MOVE_NONE;
    player.action_aux = 0;
    player.run_length = 0;
    player.col += player.facing;
    // Frames 1 to 9 add 14 pixels, and this sets the last 2 from the column: column 3 gives 80.
    player.x = 16 * (player.col + 2);
    int32_t cleared = EnterNewCell();
    uint8_t floor = KindAt(player.col, player.row + 1);
    // The order decides ties: taking the last stone clears the stage even when spikes lie below.
    if (cleared) {
        play_state = PLAY_CLEAR;
    } else if (floor == CELL_SPIKES) {
        StartSpikesHit();
        play_state = PLAY_DYING;
    } else if (floor == CELL_EMPTY || floor == CELL_STONE ||
               KindAt(player.col, player.row - 1) == CELL_STONE ||
               CheckBarAboveCanFall(SUPPORT_AFTER_WALK)) {
        play_state = PLAY_FIND_FALLS;
    } else {
        play_state = PLAY_IDLE;
    }
}

static void UpdateWalkFrames() {
    // Frame 0 occurs only in the first call, while player_cell is still the old cell; EndWalk's
    // bar check depends on this note.
    if (player.action_frame == 0) {
        player.action_aux = sprite_row_stride * 1;
        NoteCellAbovePlayer();
    }
    player.action_frame = (player.action_frame + 1) % WALK_FRAMES;
    if (player.action_frame == 0) {
        EndWalk();
        return;
    }
    const WalkFrame& f = walk_frames[player.action_frame];
    player.x += f.dx * player.facing;
    if (f.advance) player.anim_step = (player.anim_step + 1) % 4;
    player.sprite = player_sprites[player.action_aux + player.anim_step + GetPlayerPoseColumn()];
}

static void UpdateTurnFrames() {
    if (player.action_frame == 0) player.action_aux = sprite_row_stride * 2;
    player.action_frame = (player.action_frame + 1) % TURN_FRAMES;
    if (player.action_frame == 0) {
        ResetPlayer(1);
        player.facing = -player.facing;
        play_state = PLAY_IDLE;
        return;
    }
    // Each picture lasts up to two frames: frames 1 to 9 give columns 0 to 4.
    player.sprite =
        player_sprites[player.action_aux + player.action_frame / 2 + GetPlayerPoseColumn()];
}

static void UpdateClimbFrames() {
    if (player.action_frame == 0) player.action_aux = sprite_row_stride * 3;
    player.action_frame = (player.action_frame + 1) % CLIMB_FRAMES;
    if (player.action_frame == 0) {
        // A stone over the cell the character leaves has lost its support: let it fall,
        // as it would after a walk, rather than leave it hanging.
        int32_t stone_left_behind = KindAt(player.col, player.row - 1) == CELL_STONE;
        ResetPlayer(1);
        player.col += player.facing;
        player.row -= 1;
        // The climb frames already sum to 16 pixels across and 16 up, so this agrees with where
        // the animation ended.
        player.x = 16 * (player.col + 2);
        player.y = 16 * player.row + 8;
        int32_t cleared = EnterNewCell();
        // The floor goes untested, unlike in EndWalk: BeginWalk climbs only when the cell now
        // below is neither empty, a stone nor spikes.
        if (cleared)
            play_state = PLAY_CLEAR;
        else if (KindAt(player.col, player.row - 1) == CELL_STONE || stone_left_behind)
            play_state = PLAY_FIND_FALLS;
        else
            play_state = PLAY_IDLE;
        return;
    }
    const ClimbFrame& f = climb_frames[player.action_frame];
    if (player.action_frame == 1) se_requests[SE_CLIMB] = 1;
    player.x += f.dx * player.facing;
    player.y += f.dy;
    if (f.row >= 0) player.sprite = PlayerSprite(f.row, f.column);
}

void UpdateWalk() {
    switch (player.action_kind) {
    case MOVE_NONE:
        ResetPlayer(1);
        play_state = PLAY_IDLE;
        break;
    case MOVE_WALK: UpdateWalkFrames(); break;
    case MOVE_TURN: UpdateTurnFrames(); break;
    case MOVE_CLIMB: UpdateClimbFrames(); break;
    default: break;
    }
}

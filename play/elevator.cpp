/*
 * Carries the character and the elevator under it one row up or down, or plays a short blocked
 * movement when there is no room. BeginElevatorRide stores the kind of ride in player.action_kind,
 * UpdateElevatorRide plays it frame by frame, and EndRide changes the rows on the board only at
 * the last frame. The first update must follow the begin call directly, since it also handles the
 * case of no elevator: RIDE_NONE resets the character and returns to idle.
 */
#include "play/elevator.h"

#include "play/board.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/rule_kinds.h"
#include "play/support.h"
#include "shell/sound.h"

void BeginElevatorRide() {
    player.action_kind = RIDE_NONE;
    if (KindAt(player.col, player.row + 1) != CELL_ELEVATOR) return;
    play_state = PLAY_ELEVATOR;
    // Going up needs the cell over the character empty, going down the cell under the elevator,
    // two rows below the character.
    if (play_input.dy < 0)
        player.action_kind =
            KindAt(player.col, player.row - 1) == CELL_EMPTY ? RIDE_UP : RIDE_UP_BLOCKED;
    else
        player.action_kind =
            KindAt(player.col, player.row + 2) == CELL_EMPTY ? RIDE_DOWN : RIDE_DOWN_BLOCKED;
}

static void EndRide() {
    int32_t kind = player.action_kind;
    if (kind == RIDE_UP) {
        // The character's cell moves first; the elevator then fills the cell it left.
        player.row -= 1;
        // Seven frames of 2 pixels have moved the picture by 14; this sets the last 2. From row 5
        // the centre goes from 88 to 74 and then to 72.
        player.y = 16 * player.row + 8;
        MovePlayerCell(player.col, player.row);
        // The row has already been lowered by one, so row + 2 is the elevator's old cell: from row
        // 5 to 4, it is still at 6.
        SettleElevator(player.col, player.row + 2, -1);
        play_state = PLAY_IDLE;
    } else if (kind == RIDE_DOWN) {
        // The elevator leaves its cell first, so the character can enter it.
        SettleElevator(player.col, player.row + 1, +1);
        player.row += 1;
        player.y = 16 * player.row + 8;
        MovePlayerCell(player.col, player.row);
        // The ride down empties the character's old cell, so a bar that lay above it may have lost
        // its support.
        play_state = CheckBarAboveCanFall(SUPPORT_AFTER_RIDE) ? PLAY_FIND_FALLS : PLAY_IDLE;
    } else {
        BoardCell& elevator = CellAt(player.col, player.row + 1);
        elevator.graphic = chip_frames[elevator.anim_base];
        play_state = PLAY_IDLE;
    }
    ResetPlayer(1);
}

void UpdateElevatorRide() {
    int32_t kind = player.action_kind;
    if (player.action_frame == 0) {
        // anim_step serves as the direction here: -1 is up, 1 is down.
        switch (kind) {
        case RIDE_UP:
            player.anim_step = -1;
            se_requests[SE_ELEVATOR] = 1;
            break;
        case RIDE_UP_BLOCKED: player.anim_step = -1; break;
        case RIDE_DOWN:
            player.anim_step = 1;
            NoteCellAbovePlayer();
            se_requests[SE_ELEVATOR] = 1;
            break;
        case RIDE_DOWN_BLOCKED: player.anim_step = 1; break;
        default:
            ResetPlayer(1);
            play_state = PLAY_IDLE;
            return;
        }
    }
    player.action_frame = (player.action_frame + 1) % RIDE_FRAMES;
    if (player.action_frame == 0) {
        EndRide();
        return;
    }
    int32_t moving = kind == RIDE_UP || kind == RIDE_DOWN;
    if (moving) player.y += RIDE_STEP_PIXELS * player.anim_step;
    OffsetCellY(player.col, player.row + 1, player.anim_step, moving ? 0 : 1);
}

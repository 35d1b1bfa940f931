// Weak stand-ins for the rule steps and actions until their own code is on main, so that
// play links and a stage can be entered: nothing falls, breaks or moves. Each real
// definition replaces its stand-in; this file goes once every one is real.
#include "play/bombs.h"
#include "play/break.h"
#include "play/chip_make.h"
#include "play/elevator.h"
#include "play/fall.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/punch.h"
#include "play/support.h"
#include "play/walk.h"

#define WEAK __attribute__((weak))

WEAK int32_t step_frame;
WEAK int32_t moved_count;
WEAK int32_t stone_contact;
WEAK int32_t bar_stop_done;
WEAK int32_t head_cell_col;
WEAK int32_t head_cell_row;
WEAK int32_t head_cell_fixed;

WEAK int32_t FindFallingCells() {
    return 0;
}
WEAK int32_t UpdateFall() {
    return FALL_SETTLED;
}
WEAK void UpdateBreakStep() {
    play_state = PLAY_FIND_FALLS;
}
WEAK int32_t UpdateBombSequence() {
    return 1;
}
WEAK void BeginWalk() {}
WEAK void UpdateWalk() {
    ResetPlayer(1);
    play_state = PLAY_IDLE;
}
WEAK void BeginElevatorRide() {}
WEAK void UpdateElevatorRide() {
    ResetPlayer(1);
    play_state = PLAY_IDLE;
}
WEAK void UpdateChipMakeAim(int32_t) {
    ResetPlayer(1);
    play_state = PLAY_IDLE;
}
WEAK void UpdateChipMake() {
    ResetPlayer(1);
    play_state = PLAY_FIND_FALLS;
}
WEAK void UpdatePunch() {
    ResetPlayer(1);
    play_state = PLAY_IDLE;
}
WEAK void UpdatePunchPush() {
    ResetPlayer(1);
    play_state = PLAY_FIND_FALLS;
}

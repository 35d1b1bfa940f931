// The play scene's state machine: one frame of the current activity, then the dying blink,
// the punch combo's expiry, the cell animation and the effects.
#include "play/play_state.h"

#include "editor/edit_map.h"
#include "menus/ending.h"
#include "menus/level_select.h"
#include "play/board.h"
#include "play/board_draw.h"
#include "play/bombs.h"
#include "play/break.h"
#include "play/chip_make.h"
#include "play/effects.h"
#include "play/elevator.h"
#include "play/fall.h"
#include "play/pause_menu.h"
#include "play/player.h"
#include "play/punch.h"
#include "play/stage.h"
#include "play/stage_clear.h"
#include "play/undo.h"
#include "play/walk.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"

int32_t play_state;
PlayInput play_input;

constexpr int32_t DYING_BLINK_FRAMES = 24; // the blink ends once the timer exceeds this
constexpr int32_t DYING_TIMER_WRAP = 1000;
constexpr int32_t COMBO_EXPIRY_FRAMES = 20;

static void ResetPlayStateAndInput() {
    play_state = PLAY_ENTER;
    play_input = PlayInput{};
    // Latches start set so that a key still held from the scene before does nothing until it is
    // released.
    play_input.decide_latch = 1;
    play_input.punch_latch = 1;
    play_input.pause_latch = 1;
    play_input.undo_latch = 1;
    play_input.redo_latch = 1;
}

int32_t ResetPlayInput() {
    ResetPlayStateAndInput();
    return 0;
}

// Without full only the state and the input start over, while the board, character and effects
// stay as they are; LeavePlay relies on this.
void ResetPlayState(int32_t full) {
    ResetPlayStateAndInput();
    if (!full) return;
    ResetPlayer(0);
    // A restart reloads the stage and source loaded last, so they outlive the board reset.
    int32_t kept_stage = stage_index;
    int32_t kept_edit_map = playing_edit_map;
    ResetBoard();
    stage_index = kept_stage;
    playing_edit_map = kept_edit_map;
    ResetEffects();
    ResetClearBanner();
    ResetUndoHistory();
}

// The reset must come first, as it would wipe a loaded board. It leaves PLAY_ENTER set, and the
// stage's music starts only when UpdateStageEntry reports the entry as done.
void StartStage(int32_t stage, int32_t from_edit_map) {
    ResetPlayState(1);
    LoadStage(stage, from_edit_map);
    ReshapeBars();
    PlayBgm(BGM_STOP);
}

static void CopyInput() {
    play_input.dx = input.dx;
    play_input.dy = input.dy;
    play_input.decide_held = input.buttons[BUTTON_DECIDE];
    play_input.punch_held = input.buttons[BUTTON_PUNCH];
    play_input.pause_held = input.buttons[BUTTON_PAUSE];
    play_input.undo_held = input.buttons[BUTTON_UNDO];
    play_input.redo_held = input.buttons[BUTTON_REDO];
    // A handler sets the latch when it acts on a press, and only a release clears it here, so
    // holding a key for 30 frames still acts once.
    if (!play_input.decide_held) play_input.decide_latch = 0;
    if (!play_input.punch_held) play_input.punch_latch = 0;
    if (!play_input.pause_held) play_input.pause_latch = 0;
    if (!play_input.undo_held) play_input.undo_latch = 0;
    if (!play_input.redo_held) play_input.redo_latch = 0;
}

// Undo, redo and the pause menu, the only keys a broken character still has.
static void ReadHistoryKeys() {
    PlayInput& in = play_input;
    // A held undo key returns even when latched, so it hides redo and pause until released; redo
    // hides pause in the same way.
    if (in.undo_held) {
        if (!in.undo_latch) {
            in.undo_latch = 1;
            ResetIdleAnimation();
            UpdatePauseMenu(PAUSE_DO_UNDO);
            se_requests[SE_DECIDE] = 1;
        }
        return;
    }
    if (in.redo_held) {
        if (!in.redo_latch) {
            in.redo_latch = 1;
            ResetIdleAnimation();
            UpdatePauseMenu(PAUSE_DO_REDO);
            se_requests[SE_DECIDE] = 1;
        }
        return;
    }
    if (in.pause_held && !in.pause_latch) {
        in.pause_latch = 1;
        play_state = PLAY_PAUSE;
        ResetIdleAnimation();
        UpdatePauseMenu(PAUSE_OPEN);
        se_requests[SE_DECIDE] = 1;
    }
}

// The keys have a fixed rank: sideways, up or down, decide, punch, then the history keys. A held
// key of higher rank keeps the lower ones from being read, even when its latch is set.
static void RunIdle() {
    PlayInput& in = play_input;
    if (player_broken) {
        if (in.dx || in.dy || in.decide_held || in.punch_held) return;
        ReadHistoryKeys();
        return;
    }
    if (in.dx != 0) {
        ResetIdleAnimation();
        BeginWalk();
        UpdateWalk();
        return;
    }
    UpdateIdleAnimation();
    if (in.dy != 0) {
        ResetIdleAnimation();
        BeginElevatorRide();
        // Called even when no elevator is there: the ride kind is then RIDE_NONE, and the update
        // resets the character and stays idle.
        UpdateElevatorRide();
        return;
    }
    if (in.decide_held) {
        if (!in.decide_latch) {
            in.decide_latch = 1;
            ResetIdleAnimation();
            UpdateChipMakeAim(AIM_START);
        }
        return;
    }
    if (in.punch_held) {
        if (!in.punch_latch) {
            in.punch_latch = 1;
            ResetIdleAnimation();
            UpdatePunch();
        }
        return;
    }
    ReadHistoryKeys();
}

static void RunAim() {
    PlayInput& in = play_input;
    // Confirming needs decide without punch or pause. The latch set by the press that opened the
    // aim keeps that same press from confirming it.
    if (in.decide_held && !in.punch_held && !in.pause_held && !in.decide_latch) {
        in.decide_latch = 1;
        UpdateChipMakeAim(AIM_CONFIRM);
    } else if (in.punch_held && !in.decide_held && !in.pause_held && !in.punch_latch) {
        in.punch_latch = 1;
        ResetPlayer(1);
        play_state = PLAY_IDLE;
    } else {
        UpdateChipMakeAim(AIM_UPDATE);
    }
    // A confirmed aim starts making in the same frame; a blocked one leaves PLAY_AIM in place and
    // skips this.
    if (play_state == PLAY_MAKE) UpdateChipMake();
}

static void RunPause() {
    PlayInput& in = play_input;
    if (in.pause_held && !in.pause_latch && !in.decide_held && !in.punch_held) {
        // The latch also keeps this press from opening the menu again once play is idle.
        in.pause_latch = 1;
        UpdatePauseMenu(PAUSE_CLOSE);
        se_requests[SE_DECIDE] = 1;
        play_state = PLAY_IDLE;
        return;
    }
    UpdatePauseMenu(PAUSE_NAVIGATE);
}

static void RunClear() {
    UpdateClearBanner();
    if (UpdateStageClearExit() != 1) return;
    // Quitting is the default. Only a stage that was not played from the edit map can change it to
    // the ending, when RecordStageClear returns something other than 0.
    play_state = PLAY_QUIT;
    if (playing_edit_map) {
        WriteEditMap(1, stage_index);
    } else if (RecordStageClear(stage_index) != 0) {
        play_state = PLAY_ENDING;
    }
}

static void LeavePlay(int32_t target) {
    StartTransition(target);
    if (target == SCENE_ENDING) ResetEnding();
    // Puts play_state back to PLAY_ENTER, so leaving is not started again on the next frame.
    ResetPlayState(0);
    PlayBgm(BGM_STOP);
}

static void RunPlayState() {
    switch (play_state) {
    case PLAY_ENTER:
        if (UpdateStageEntry() == 1) {
            PlayBgm(stage_bgm);
            scene = SCENE_PLAY;
            play_state = CheckSpikesUnderPlayer() ? PLAY_DYING : PLAY_FIND_FALLS;
        }
        break;
    case PLAY_FIND_FALLS:
        if (FindFallingCells()) {
            play_state = PLAY_FALL;
            // The first fall frame runs at once, so no frame passes between finding the fall and
            // showing it.
            UpdateFall();
        } else {
            play_state = PLAY_STORE_UNDO;
            player.sprite = GetStandingPicture();
        }
        break;
    case PLAY_FALL: {
        int32_t result = UpdateFall();
        if (result == FALL_MARKED || result == FALL_SETTLED) {
            if (result == FALL_MARKED) {
                play_state = PLAY_BREAK;
            } else {
                play_state = PLAY_STORE_UNDO;
                player.sprite = GetStandingPicture();
            }
            // A dying character overrides both results: its blink comes first, and PLAY_DYING then
            // leads to the break step.
            if (player_dying) play_state = PLAY_DYING;
        } else if (result == FALL_CLEARED) {
            play_state = PLAY_CLEAR;
        }
        break;
    }
    case PLAY_BREAK: UpdateBreakStep(); break;
    case PLAY_BOMBS:
        if (UpdateBombSequence() != 0) play_state = player_dying ? PLAY_DYING : PLAY_FIND_FALLS;
        break;
    case PLAY_STORE_UNDO:
        // Reached from the fall states once nothing falls or waits to break, so the history gets
        // boards at rest.
        PushUndoHistory();
        play_state = PLAY_IDLE;
        break;
    case PLAY_IDLE: RunIdle(); break;
    case PLAY_WALK: UpdateWalk(); break;
    case PLAY_ELEVATOR: UpdateElevatorRide(); break;
    case PLAY_AIM: RunAim(); break;
    case PLAY_MAKE:
        // Set again on every making frame, so a decide press made meanwhile does not open a new
        // aim until the key is released and pressed again.
        play_input.decide_latch = 1;
        UpdateChipMake();
        break;
    case PLAY_PUNCH: UpdatePunch(); break;
    case PLAY_SLIDE: UpdatePunchPush(); break;
    case PLAY_DYING:
        // Only waits here; UpdatePlay counts the timer.
        if (player.dying_timer > DYING_BLINK_FRAMES) play_state = PLAY_BREAK;
        break;
    case PLAY_CLEAR: RunClear(); break;
    case PLAY_PAUSE: RunPause(); break;
    case PLAY_ENDING: LeavePlay(SCENE_ENDING); break;
    default: LeavePlay(SCENE_TITLE); break; // PLAY_QUIT, and any value outside the table
    }
}

void UpdatePlay() {
    CopyInput();
    RunPlayState();
    // Runs after the state step so that the blink replaces whatever sprite that step chose: row 4
    // on even timer values, row 9 on odd ones.
    if (player_dying) {
        player.dying_timer = (player.dying_timer + 1) % DYING_TIMER_WRAP;
        player.sprite = PlayerSprite(player.dying_timer % 2 == 0 ? 4 : 9, 0);
    }
    // Counts in every state. Starting from 0 and not reset in between, the timer passes 20 on the
    // 21st frame, and the combo is lost.
    if (player.punch_combo > 0) {
        player.combo_timer++;
        if (player.combo_timer > COMBO_EXPIRY_FRAMES) {
            player.combo_timer = 0;
            player.punch_combo = 0;
        }
    }
    // The board animation and the effects go on in every state, the pause menu included. Effects
    // come last, so one started in this frame gets its first picture and is ready to be drawn.
    AnimateBoardCells();
    UpdateEffects();
}

// Moves as a player gives them while play waits for input, one character each, played
// through the real play frame step until play waits again:
//   L R     a walk, turn or climb to the left or right
//   U D     an elevator ride up or down
//   P       a punch
//   1-9 a-e chips made in front of the character: a run of 1 to 14 cells in the facing
//           direction (aim, step the cursor out, confirm)
// Shared by the stage solver (tools/solver) and the test that replays its solutions.
#pragma once

#include <cstdint>

#include "play/board.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage.h"
#include "shell/input.h"
#include "shell/scene.h"

enum MoveResult : int32_t {
    MOVE_RESTING, // play waits for input again
    MOVE_CLEARED, // the last stone was collected
    MOVE_LOST,    // the character was hit, or play never came to rest
    MOVE_REFUSED, // the move cannot be given here (a blocked chip run, an unknown letter)
};

// Frames a move may take before it counts as lost: the longest fall with breaks and a
// chain of bombs stays well under it.
constexpr int32_t MOVE_FRAME_LIMIT = 4000;
constexpr int32_t NO_MOVE_BUTTON = -1;

inline void PlayMoveFrame(int32_t dx, int32_t dy, int32_t button) {
    input = InputState{};
    input.dx = dx;
    input.dy = dy;
    if (button != NO_MOVE_BUTTON) input.buttons[button] = 1;
    UpdatePlay();
}

// Frames with nothing held until play waits for input, the stage is cleared or lost.
inline MoveResult RunUntilResting() {
    for (int32_t i = 0; i < MOVE_FRAME_LIMIT; i++) {
        if (play_state == PLAY_CLEAR) return MOVE_CLEARED;
        if (play_state == PLAY_IDLE)
            return player_dying || player_broken ? MOVE_LOST : MOVE_RESTING;
        PlayMoveFrame(0, 0, NO_MOVE_BUTTON);
    }
    return MOVE_LOST;
}

// Cells of a chip run for a move letter, 0 when the letter is not a chip run.
constexpr int32_t ChipRunLength(char move) {
    if (move >= '1' && move <= '9') return move - '0';
    if (move >= 'a' && move <= 'e') return move - 'a' + 10;
    return 0;
}
constexpr char ChipRunLetter(int32_t cells) {
    return cells < 10 ? static_cast<char>('0' + cells) : static_cast<char>('a' + cells - 10);
}

inline MoveResult PlayChipRun(int32_t cells) {
    PlayMoveFrame(0, 0, BUTTON_DECIDE); // the aim starts on the cell in front
    if (play_state != PLAY_AIM) return RunUntilResting() == MOVE_LOST ? MOVE_LOST : MOVE_REFUSED;
    PlayMoveFrame(0, 0, NO_MOVE_BUTTON);
    for (int32_t i = 1; i < cells; i++) {
        PlayMoveFrame(player.facing, 0, NO_MOVE_BUTTON); // one cursor step per tap
        PlayMoveFrame(0, 0, NO_MOVE_BUTTON);
    }
    if (player.aim_blocked || player.run_length < cells) {
        PlayMoveFrame(0, 0, BUTTON_PUNCH); // cancel
        RunUntilResting();
        return MOVE_REFUSED;
    }
    PlayMoveFrame(0, 0, BUTTON_DECIDE);
    return RunUntilResting();
}

// Plays one move from rest.
inline MoveResult PlayMove(char move) {
    switch (move) {
    case 'L': PlayMoveFrame(-1, 0, NO_MOVE_BUTTON); return RunUntilResting();
    case 'R': PlayMoveFrame(1, 0, NO_MOVE_BUTTON); return RunUntilResting();
    case 'U': PlayMoveFrame(0, -1, NO_MOVE_BUTTON); return RunUntilResting();
    case 'D': PlayMoveFrame(0, 1, NO_MOVE_BUTTON); return RunUntilResting();
    case 'P': PlayMoveFrame(0, 0, BUTTON_PUNCH); return RunUntilResting();
    default: break;
    }
    int32_t cells = ChipRunLength(move);
    return cells > 0 ? PlayChipRun(cells) : MOVE_REFUSED;
}

// Starts a built-in stage as the level select does and lets it come to rest after the
// warp-in.
inline MoveResult StartStageAtRest(int32_t stage) {
    StartStage(stage, 0);
    scene = SCENE_PLAY;
    PlayMoveFrame(0, 0, NO_MOVE_BUTTON);
    return RunUntilResting();
}

// Plays a whole solution from the stage's start; the result of the last move played (a
// solution stops counting at the clear or at a loss).
inline MoveResult PlaySolution(int32_t stage, const char* moves) {
    MoveResult result = StartStageAtRest(stage);
    for (const char* m = moves; *m != 0 && result == MOVE_RESTING; m++) result = PlayMove(*m);
    return result;
}

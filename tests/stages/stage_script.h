// A stage's move letters (see stage_moves.h) as lines of a headless runner script, so a
// recorded solution can be played through the whole game loop and looked at in shots. Each
// move holds its key for one frame and then waits long enough for play to be at rest again.
#pragma once

#include <cstdint>
#include <string>

#include "tests/stages/stage_moves.h"

// Frames after each move: more than any fall, break and chain of bombs in the stages takes.
constexpr int32_t SCRIPT_MOVE_WAIT = 200;

// The cell a built-in stage starts the character in.
inline CellPosition StartCell(int32_t stage) {
    const uint8_t* layout = GetStageLayout(stage);
    for (int32_t i = 0; i < BOARD_CELL_COUNT; i++)
        if (layout[i] == CELL_PLAYER) return {i % BOARD_COLUMNS, i / BOARD_COLUMNS};
    return {0, 0};
}
// The facing it starts with: right when the start lies left of the middle.
inline int32_t StartFacing(int32_t stage) {
    return StartCell(stage).col < 8 ? 1 : -1;
}
// Its stones, covered ones included.
inline int32_t StoneCount(int32_t stage) {
    const uint8_t* layout = GetStageLayout(stage);
    int32_t stones = 0;
    for (int32_t i = 0; i < BOARD_CELL_COUNT; i++)
        stones += layout[i] == CELL_STONE || layout[i] == CELL_COVERED_STONE;
    return stones;
}
// The runner dump's player line for the character standing at the stage's start.
inline std::string StartDumpPlayer(int32_t stage) {
    CellPosition start = StartCell(stage);
    return std::to_string(start.col) + " " + std::to_string(start.row) + " facing " +
           std::to_string(StartFacing(stage)) + " dying 0 broken 0";
}

inline std::string SolutionScript(int32_t stage, const char* moves,
                                  int32_t wait = SCRIPT_MOVE_WAIT) {
    std::string script;
    const std::string rest = "wait " + std::to_string(wait) + "\n";
    // A left or right press leaves the character facing that way, whether it turned, walked,
    // climbed or stood still, so the aim's direction follows from the letters alone.
    int32_t facing = StartFacing(stage);
    for (const char* m = moves; *m != 0; m++) {
        switch (*m) {
        case 'L':
            facing = -1;
            script += "hold LEFT for 1\n" + rest;
            continue;
        case 'R':
            facing = 1;
            script += "hold RIGHT for 1\n" + rest;
            continue;
        case 'U': script += "hold UP for 1\n" + rest; continue;
        case 'D': script += "hold DOWN for 1\n" + rest; continue;
        case 'P': script += "hold X for 1\n" + rest; continue;
        default: break;
        }
        const std::string step =
            facing > 0 ? "hold RIGHT for 1\nwait 1\n" : "hold LEFT for 1\nwait 1\n";
        script += "hold Z for 1\nwait 1\n";
        for (int32_t i = 1; i < ChipRunLength(*m); i++) script += step;
        script += "hold Z for 1\n" + rest;
    }
    return script;
}

// The frames a script of hold and wait lines takes.
inline int32_t ScriptFrames(const std::string& script) {
    int32_t frames = 0;
    size_t at = 0;
    while (at < script.size()) {
        size_t end = script.find('\n', at);
        if (end == std::string::npos) end = script.size();
        const std::string line = script.substr(at, end - at);
        size_t space = line.rfind(' ');
        if (space != std::string::npos &&
            (line.rfind("wait ", 0) == 0 || line.rfind("hold ", 0) == 0))
            frames += std::stoi(line.substr(space + 1));
        at = end + 1;
    }
    return frames;
}

// vitralune-solver FIRST [LAST] [STATE_CAP] [DEPTH_CAP]
//
// Finds a shortest way through each built-in stage from FIRST to LAST by a breadth-first
// search over the boards play comes to rest on. Every move is played through the real play
// frame step (see tests/stages/stage_moves.h); a state is the board's kinds with the
// character's cell, facing and stones taken, restored through the undo snapshot. Prints one
// line per stage, ready for tests/stages/stage_solutions.h, and replays each solution from
// the stage's start before printing it, so a snapshot that missed something shows up here.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "play/board.h"
#include "play/effects.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/stage.h"
#include "play/undo.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "tests/stages/stage_moves.h"

namespace {

struct State {
    uint8_t kinds[BOARD_CELL_COUNT];
    int8_t col;
    int8_t row;
    int8_t facing;
    int8_t collected;
};

struct Node {
    State state;
    int32_t parent;
    char move;
    int32_t depth;
};

uint64_t HashState(const State& s) {
    uint64_t h = 1469598103934665603ull;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&s);
    for (size_t i = 0; i < sizeof s; i++) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

State TakeState() {
    State s{};
    for (int32_t i = 0; i < BOARD_CELL_COUNT; i++) s.kinds[i] = board_cells[i].kind;
    s.col = static_cast<int8_t>(player_cell.col);
    s.row = static_cast<int8_t>(player_cell.row);
    s.facing = static_cast<int8_t>(player.facing);
    s.collected = static_cast<int8_t>(stones_collected);
    return s;
}

// What play holds at rest besides the board, taken once at the stage's start.
struct RestPlay {
    PlayerState player;
    PlayInput input;
    CursorSlot cursors[CURSOR_SLOT_COUNT];
};
RestPlay rest_play;

void PutState(const State& s) {
    player = rest_play.player;
    play_input = rest_play.input;
    std::memcpy(cursor_slots, rest_play.cursors, sizeof cursor_slots);
    ResetEffects();
    RestoreBoardSnapshot(s.col, s.row, 0, s.facing, s.collected, s.kinds);
    player_dying = 0;
    play_state = PLAY_IDLE;
}

// The moves worth trying from a state: chip runs only as long as the cells ahead are free.
std::string MovesFrom(const State& s) {
    std::string moves = "LRUDP";
    for (int32_t n = 1; n < 15; n++) {
        int32_t c = s.col + s.facing * n;
        if (c < 1 || c > BOARD_COLUMNS - 2) break;
        if (s.kinds[CellIndex(c, s.row)] != CELL_EMPTY) break;
        moves += ChipRunLetter(n);
    }
    return moves;
}

std::string PathTo(const std::vector<Node>& nodes, int32_t index, char last) {
    std::string path(1, last);
    for (int32_t i = index; nodes[i].parent >= 0; i = nodes[i].parent) path += nodes[i].move;
    return std::string(path.rbegin(), path.rend());
}

// The shortest solution, or "" when none was found within the caps.
std::string Solve(int32_t stage, size_t state_cap, int32_t depth_cap, size_t* explored) {
    if (StartStageAtRest(stage) != MOVE_RESTING) return "";
    rest_play = {player, play_input, {}};
    std::memcpy(rest_play.cursors, cursor_slots, sizeof cursor_slots);
    std::vector<Node> nodes;
    std::unordered_set<uint64_t> seen;
    nodes.push_back({TakeState(), -1, 0, 0});
    seen.insert(HashState(nodes[0].state));
    for (size_t next = 0; next < nodes.size() && nodes.size() < state_cap; next++) {
        if (nodes[next].depth >= depth_cap) break;
        const State from = nodes[next].state;
        for (char move : MovesFrom(from)) {
            PutState(from);
            MoveResult result = PlayMove(move);
            if (result == MOVE_CLEARED) {
                *explored = nodes.size();
                return PathTo(nodes, static_cast<int32_t>(next), move);
            }
            if (result != MOVE_RESTING) continue;
            State to = TakeState();
            if (seen.insert(HashState(to)).second)
                nodes.push_back({to, static_cast<int32_t>(next), move, nodes[next].depth + 1});
        }
    }
    *explored = nodes.size();
    return "";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FIRST [LAST] [STATE_CAP] [DEPTH_CAP]\n", argv[0]);
        return 2;
    }
    int32_t first = std::atoi(argv[1]);
    int32_t last = argc > 2 ? std::atoi(argv[2]) : first;
    size_t state_cap = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 200000;
    int32_t depth_cap = argc > 4 ? std::atoi(argv[4]) : 200;
    LoadFonts(); // the cursor slots the aim moves through
    sprite_row_stride = 12;
    int32_t failures = 0;
    for (int32_t stage = first; stage <= last && stage < STAGE_COUNT; stage++) {
        size_t explored = 0;
        std::string solution = Solve(stage, state_cap, depth_cap, &explored);
        bool replays = !solution.empty() && PlaySolution(stage, solution.c_str()) == MOVE_CLEARED;
        if (!replays) failures++;
        std::printf("    \"%s\", // %d: %zu moves, %zu states%s\n", solution.c_str(), stage,
                    solution.size(), explored,
                    solution.empty() ? ", NOT SOLVED"
                    : replays        ? ""
                                     : ", DOES NOT REPLAY");
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}

// vitralune-solver FIRST [LAST] [STATE_CAP] [DEPTH_CAP]
//     Finds a way through each built-in stage from FIRST to LAST and prints one line per
//     stage, ready for tests/stages/stage_solutions.h.
// vitralune-solver show STAGE MOVES
//     Plays the moves from the stage's start and prints the board after each.
//
// The search runs over the boards play comes to rest on: breadth-first passes whose chip
// runs may be 0, then 2, then 4 cells long (see run_limits), each giving a shortest way
// within its moves, and when none reaches the clear a best-first search with every run
// length. STATE_CAP bounds each breadth-first pass, the best-first search gets ten times as
// many. Every move is played through the real play frame step (tests/stages/stage_moves.h);
// a state is the board's kinds with the character's cell, facing and stones taken,
// restored through the undo snapshot. Each way found is replayed from the stage's start
// before it is printed, so a snapshot that missed something shows up here.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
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
    int32_t guess; // depth plus the estimate of the moves still needed
    int32_t runs;  // chip runs made on the way here
};

// A rough count of the moves still needed: a few per stone left, and the way to the nearest.
int32_t EstimateRest(const State& s) {
    int32_t left = 0;
    int32_t nearest = 0;
    for (int32_t c = 1; c < BOARD_COLUMNS - 1; c++) {
        for (int32_t r = 1; r < BOARD_ROWS - 1; r++) {
            uint8_t k = s.kinds[CellIndex(c, r)];
            if (k != CELL_STONE && k != CELL_COVERED_STONE) continue;
            int32_t way = std::abs(c - s.col) + std::abs(r - s.row);
            if (left == 0 || way < nearest) nearest = way;
            left++;
        }
    }
    return 4 * left + nearest;
}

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

// The moves worth trying from a state: chip runs only as long as the cells ahead are free,
// and no longer than the search's current limit.
std::string MovesFrom(const State& s, int32_t longest_run) {
    std::string moves = "LRUDP";
    for (int32_t n = 1; n <= longest_run; n++) {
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

// The shortest solution whose chip runs are at most longest_run cells, or "" when none was
// found within the caps.
std::string SolveWithRuns(int32_t stage, int32_t longest_run, size_t state_cap, int32_t depth_cap,
                          size_t* explored) {
    if (StartStageAtRest(stage) != MOVE_RESTING) return "";
    rest_play = {player, play_input, {}};
    std::memcpy(rest_play.cursors, cursor_slots, sizeof cursor_slots);
    std::vector<Node> nodes;
    std::unordered_set<uint64_t> seen;
    nodes.push_back({TakeState(), -1, 0, 0, 0, 0});
    seen.insert(HashState(nodes[0].state));
    for (size_t next = 0; next < nodes.size() && nodes.size() < state_cap; next++) {
        if (nodes[next].depth >= depth_cap) break;
        const State from = nodes[next].state;
        for (char move : MovesFrom(from, longest_run)) {
            PutState(from);
            MoveResult result = PlayMove(move);
            if (result == MOVE_CLEARED) {
                *explored = nodes.size();
                return PathTo(nodes, static_cast<int32_t>(next), move);
            }
            if (result != MOVE_RESTING) continue;
            State to = TakeState();
            if (seen.insert(HashState(to)).second)
                nodes.push_back(
                    {to, static_cast<int32_t>(next), move, nodes[next].depth + 1, 0, 0});
        }
    }
    *explored = nodes.size();
    return "";
}

// Where even short runs drown the breadth-first search, a best-first search led by
// EstimateRest: it finds a way, not always the shortest.
std::string SolveBestFirst(int32_t stage, size_t state_cap, int32_t depth_cap, size_t* explored) {
    if (StartStageAtRest(stage) != MOVE_RESTING) return "";
    rest_play = {player, play_input, {}};
    std::memcpy(rest_play.cursors, cursor_slots, sizeof cursor_slots);
    std::vector<Node> nodes;
    std::unordered_set<uint64_t> seen;
    using Entry = std::pair<int32_t, int32_t>; // guess, node; smallest guess first
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    State start = TakeState();
    nodes.push_back({start, -1, 0, 0, EstimateRest(start), 0});
    seen.insert(HashState(start));
    open.push({nodes[0].guess, 0});
    while (!open.empty() && nodes.size() < state_cap) {
        int32_t next = open.top().second;
        open.pop();
        if (nodes[next].depth >= depth_cap) continue;
        const State from = nodes[next].state;
        for (char move : MovesFrom(from, 14)) {
            PutState(from);
            MoveResult result = PlayMove(move);
            if (result == MOVE_CLEARED) {
                *explored = nodes.size();
                return PathTo(nodes, next, move);
            }
            if (result != MOVE_RESTING) continue;
            State to = TakeState();
            if (!seen.insert(HashState(to)).second) continue;
            // Chips made change the board for good and open ever more states, so a way with
            // fewer of them is tried first.
            int32_t depth = nodes[next].depth + 1;
            int32_t runs = nodes[next].runs + (ChipRunLength(move) > 0);
            nodes.push_back({to, next, move, depth, depth + 3 * runs + EstimateRest(to), runs});
            open.push({nodes.back().guess, static_cast<int32_t>(nodes.size() - 1)});
        }
    }
    *explored = nodes.size();
    return "";
}

// Open rooms give chips so many places to go that a search with every run length drowns
// before it reaches a long way; so the search tries short runs first and widens them only
// when that finds nothing. Each pass is a full breadth-first search of its own.
constexpr int32_t run_limits[] = {0, 2, 4};

std::string Solve(int32_t stage, size_t state_cap, int32_t depth_cap, size_t* explored) {
    *explored = 0;
    for (int32_t longest_run : run_limits) {
        size_t pass = 0;
        std::string solution = SolveWithRuns(stage, longest_run, state_cap, depth_cap, &pass);
        *explored += pass;
        if (!solution.empty()) return solution;
    }
    size_t pass = 0;
    std::string solution = SolveBestFirst(stage, 10 * state_cap, depth_cap, &pass);
    *explored += pass;
    return solution;
}

void PrintBoard() {
    for (int32_t r = 0; r < BOARD_ROWS; r++) {
        for (int32_t c = 0; c < BOARD_COLUMNS; c++)
            std::putchar(CellCharFromKind(CellAt(c, r).kind));
        std::putchar('\n');
    }
}

// Plays moves from a stage's start and shows the board after each, for trying a stage out.
int ShowMoves(int32_t stage, const char* moves) {
    static const char* names[] = {"resting", "cleared", "lost", "refused"};
    MoveResult result = StartStageAtRest(stage);
    PrintBoard();
    for (const char* m = moves; *m != 0 && result == MOVE_RESTING; m++) {
        result = PlayMove(*m);
        std::printf("%c: %s, stones %d of %d\n", *m, names[result], stones_collected, stones_total);
        PrintBoard();
    }
    return result == MOVE_CLEARED ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "show") == 0) {
        LoadFonts();
        sprite_row_stride = 12;
        return ShowMoves(std::atoi(argv[2]), argv[3]);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FIRST [LAST] [STATE_CAP] [DEPTH_CAP]\n", argv[0]);
        return 2;
    }
    int32_t first = std::atoi(argv[1]);
    int32_t last = argc > 2 ? std::atoi(argv[2]) : first;
    size_t state_cap = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30000;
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

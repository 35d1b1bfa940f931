// Random boards played with random input: whenever play waits for input, nothing on the
// board can fall, so no move has left anything hanging without its fall check.
#include "tests/play/rules_fixture.h"

#include <random>
#include <string>

namespace {

bool SomethingCanFall() {
    BoardCell kept[BOARD_CELL_COUNT];
    std::memcpy(kept, board_cells, sizeof kept);
    const int32_t falls = FindFallingCells();
    std::memcpy(board_cells, kept, sizeof kept);
    return falls != 0;
}

TEST(RulesRandomPlay, NothingHangsWhileWaiting) {
    std::mt19937 random(1219);
    // Mostly room to move in, something of every kind.
    const char pool[] = "..................................ooOO##^cjBE[]()";
    for (int32_t board = 0; board < 400; board++) {
        std::string text[BOARD_ROWS];
        for (int32_t r = 0; r < BOARD_ROWS; r++) {
            text[r].assign(BOARD_COLUMNS, '#');
            for (int32_t c = 1; c < BOARD_COLUMNS - 1 && r > 0 && r < BOARD_ROWS - 1; c++) {
                char k = pool[random() % (sizeof pool - 1)];
                // Bars are written whole, two pieces; an end that would reach the wall is left out.
                if ((k == '[' || k == '(') && c < BOARD_COLUMNS - 2) {
                    text[r][c] = k;
                    text[r][++c] = k == '[' ? ']' : ')';
                    continue;
                }
                text[r][c] = (k == ']' || k == ')' || k == '[' || k == '(') ? '.' : k;
            }
        }
        text[1 + random() % 13][1 + random() % 15] = 'P';
        Rows lines;
        for (const std::string& line : text) lines.push_back(line.c_str());
        StartRuleBoard(lines);
        play_state = PLAY_FIND_FALLS;
        std::string moves;
        for (int32_t press = 0; press < 300 && !player_broken && play_state != PLAY_CLEAR;
             press++) {
            // A direction or a button held for 1 to 12 frames: walks, climbs, rides, makes,
            // punches.
            const char move = "LLLRRRUDmmpp"[random() % 12];
            const int32_t frames = 1 + static_cast<int32_t>(random() % 12);
            moves += move;
            for (int32_t f = 0; f < frames; f++) {
                PlayFrame(move == 'L'   ? -1
                          : move == 'R' ? 1
                                        : 0,
                          move == 'U'   ? -1
                          : move == 'D' ? 1
                                        : 0,
                          move == 'm'   ? BUTTON_DECIDE
                          : move == 'p' ? BUTTON_PUNCH
                                        : -1);
                if (play_state == PLAY_IDLE && !player_broken) {
                    ASSERT_FALSE(SomethingCanFall())
                        << "board " << board << " after " << moves << "\n"
                        << BoardText();
                }
            }
        }
    }
}

} // namespace

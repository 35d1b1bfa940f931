// Random boards played with random input: whatever happens, the board keeps the shape every
// rule relies on. A fixed seed keeps every run the same.
#include <gtest/gtest.h>

#include <random>

#include "play/board.h"
#include "play/fall.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/undo.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/transition.h"
#include "tests/play/board_fixture.h"

namespace {

// What must hold after every frame; the first broken rule, or "" when all hold.
std::string BrokenRule() {
    int32_t characters = 0;
    for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
        for (int32_t r = 0; r < BOARD_ROWS; r++) {
            const BoardCell& cell = CellAt(c, r);
            if (cell.kind > CELL_KIND_MAX) return "a kind above 15";
            if (IsBorderCell(c, r) && cell.kind != CELL_WALL) return "a border cell not a wall";
            if (cell.kind == CELL_PLAYER) {
                characters++;
                // The position is stored twice, in the grid and in player_cell; if the two
                // disagreed, moves would start from a cell without the character.
                if (player_cell.col != c || player_cell.row != r) return "player_cell astray";
            }
        }
    }
    if (characters > 1) return "two characters";
    // The grid may lack a character only after it has broken or while the clear runs; at other
    // times it has been lost or overwritten.
    if (characters == 0 && !player_broken && play_state != PLAY_CLEAR) return "no character";
    if (stones_collected > stones_total) return "more stones collected than there were";
    // The checks below hold only at rest: during a walk or a fall, cells are rightly away from
    // home and the step counters are running.
    if (play_state == PLAY_IDLE) {
        if (step_frame != 0 || moved_count != 0) return "a rule step left running";
        for (int32_t r = 0; r < BOARD_ROWS; r++) {
            for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
                const BoardCell& cell = CellAt(c, r);
                if (cell.falling || cell.stopping) return "a cell still falling at rest";
                if (cell.x != CellHomeX(c) || cell.y != CellHomeY(r)) return "a cell off home";
                const bool end = cell.kind == CELL_CHIP_RIGHT || cell.kind == CELL_JELLY_RIGHT;
                // A bar's cells are tied together by these two fields: the offset is 0 at the left
                // end and equals the span at the right end. The span is at least 1, as a left end
                // cannot stand alone.
                if (end && cell.bar_offset != cell.bar_span) return "a bar's spans wrong";
                if (cell.kind == CELL_CHIP_LEFT || cell.kind == CELL_JELLY_LEFT) {
                    if (cell.bar_offset != 0 || cell.bar_span < 1) return "a bar's left end wrong";
                }
            }
        }
    }
    return "";
}

TEST(RandomPlay, TheBoardKeepsItsShape) {
    UseNumberedPictures();
    LoadFonts();
    // The generator's sequence is fixed by the C++ standard, and the picks use a plain remainder
    // instead of a library distribution, whose results may differ between implementations.
    std::mt19937 random(20261219);
    // Kinds by weight: plenty of room, something of everything.
    const char pool[] = "........ooOO###^^cc[=]jj(-)BBEE";
    for (int32_t board = 0; board < 150; board++) {
        SCOPED_TRACE(board);
        // One extra column for the closing zero, as each row is passed on as a C string.
        char rows[BOARD_ROWS][BOARD_COLUMNS + 1];
        for (int32_t r = 0; r < BOARD_ROWS; r++) {
            for (int32_t c = 0; c < BOARD_COLUMNS; c++)
                rows[r][c] = IsBorderCell(c, r) ? '#' : pool[random() % (sizeof pool - 1)];
            rows[r][BOARD_COLUMNS] = 0;
        }
        // Replaces whatever was drawn for one interior cell, in rows 1 to 13 and columns 1 to 15.
        // The pool has no P, so each board starts with exactly one character.
        rows[1 + random() % 13][1 + random() % 15] = 'P';
        ResetPlayState(1);
        LoadBoardText({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7],
                       rows[8], rows[9], rows[10], rows[11], rows[12], rows[13], rows[14]});
        // The board before may have ended in a transition, which would stop the frame loop at
        // once.
        scene = SCENE_PLAY;
        input = InputState{};
        // A board ends early when play leaves its scene, for example through a clear.
        for (int32_t frame = 0; frame < 1500 && scene == SCENE_PLAY; frame++) {
            // A pick is held for six frames, so a board gets up to 250 of them. The same button
            // drawn twice in a row is one longer hold, not two presses, which exercises the
            // latches too.
            if (frame % 6 == 0) {
                // Mostly moves, makes and punches; now and then undo, redo or the pause menu.
                constexpr char inputs[] = "LLLLLLRRRRRRUDDDmmmppppuurrP..";
                // Emptied before each pick, so at most one direction or button is down at a time.
                input = InputState{};
                switch (inputs[random() % (sizeof inputs - 1)]) {
                case 'L': input.dx = -1; break;
                case 'R': input.dx = 1; break;
                case 'U': input.dy = -1; break;
                case 'D': input.dy = 1; break;
                case 'm': input.buttons[BUTTON_DECIDE] = 1; break;
                case 'p': input.buttons[BUTTON_PUNCH] = 1; break;
                case 'u': input.buttons[BUTTON_UNDO] = 1; break;
                case 'r': input.buttons[BUTTON_REDO] = 1; break;
                case 'P': input.buttons[BUTTON_PAUSE] = 1; break;
                default: break;
                }
            }
            UpdatePlay();
            const std::string broken = BrokenRule();
            // Stops at the first broken frame, because later ones would only build on a damaged
            // board; the frame, the state and the board's text show where it happened.
            ASSERT_EQ(broken, "") << "frame " << frame << ", state " << play_state << "\n"
                                  << BoardText();
        }
    }
}

} // namespace

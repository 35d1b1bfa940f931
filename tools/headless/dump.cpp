/*
 * Formats the live game globals as text without changing them: labelled lines of numbers first,
 * then the board, one line per row. The numbers go through a fixed line buffer, while board cells
 * are appended straight to the result.
 */
#include "tools/headless/dump.h"

#include "play/board.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/undo.h"
#include "shell/scene.h"

#include <cstdio>

namespace {

// One character per cell kind, in kind order 0..15.
constexpr char kCellCharacters[] = ".PoO#^c[=]j(-)BE";
// Sixteen characters plus the terminating zero, so a missing or extra one stops the build.
static_assert(sizeof kCellCharacters == 17);

} // namespace

std::string DescribeGameState() {
    std::string out;
    char line[128];
    std::snprintf(line, sizeof line, "scene %d\nplay_state %d\n", scene, play_state);
    out += line;
    std::snprintf(line, sizeof line, "player %d %d facing %d dying %d broken %d\n", player.col,
                  player.row, player.facing, player_dying, player_broken);
    out += line;
    std::snprintf(line, sizeof line, "stones %d %d\nundo %d %d\nboard\n", stones_collected,
                  stones_total, undo_position, undo_oldest);
    out += line;
    for (int32_t row = 0; row < BOARD_ROWS; row++) {
        for (int32_t col = 0; col < BOARD_COLUMNS; col++) {
            uint8_t kind = board_cells[CellIndex(col, row)].kind;
            out += kind < 16 ? kCellCharacters[kind] : '?';
        }
        out += '\n';
    }
    return out;
}

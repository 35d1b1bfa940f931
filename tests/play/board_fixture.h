// Boards for tests, written as text in the layouts' legend (see CellCharFromKind).
// Lines start at row 0, column 0; cells the text leaves out are walls, so a small
// fixture needs only the corner it plays in:
//     LoadBoardText({"#####",
//                    "#.o.#",
//                    "#P..#"});
#pragma once

#include <initializer_list>
#include <string>

#include "play/board.h"
#include "play/effects.h"
#include "play/player.h"

// A freshly reset board, character and effect pool filled from the text through SetCell,
// bars made whole. Border cells are walls whatever the text says.
inline void LoadBoardText(std::initializer_list<const char*> lines) {
    ResetBoard();
    ResetPlayer(0);
    ResetEffects();
    uint8_t kinds[BOARD_COLUMNS][BOARD_ROWS];
    for (auto& column : kinds)
        for (auto& k : column) k = CELL_WALL;
    int32_t row = 0;
    for (const char* line : lines) {
        for (int32_t col = 0; line[col] != 0 && col < BOARD_COLUMNS && row < BOARD_ROWS; col++) {
            uint8_t k = CellKindFromChar(line[col]);
            kinds[col][row] = k == CELL_KIND_INVALID ? CELL_WALL : k;
        }
        row++;
    }
    for (int32_t r = 0; r < BOARD_ROWS; r++)
        for (int32_t c = 0; c < BOARD_COLUMNS; c++)
            SetCell(IsBorderCell(c, r) ? CELL_WALL : kinds[c][r], c, r);
    ReshapeBars();
}

// The board's kinds as text, one line per row, `rows` lines and `columns` characters from
// the top-left corner (the whole board by default), each line ended by '\n'.
inline std::string BoardText(int32_t columns = BOARD_COLUMNS, int32_t rows = BOARD_ROWS) {
    std::string text;
    for (int32_t r = 0; r < rows && r < BOARD_ROWS; r++) {
        for (int32_t c = 0; c < columns && c < BOARD_COLUMNS; c++)
            text += CellCharFromKind(CellAt(c, r).kind);
        text += '\n';
    }
    return text;
}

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

// Numbered stand-ins for the pictures the board, the character and the effects show, so a
// test can tell every look apart without loading a sheet: cell picture i is 1000 + i,
// character picture i 2000 + i, make picture i 3000 + i, effect frame (t, f) 4000 + 30t + f.
constexpr int32_t FAKE_CHIP_BASE = 1000;
constexpr int32_t FAKE_PLAYER_BASE = 2000;
constexpr int32_t FAKE_MAKE_BASE = 3000;
constexpr int32_t FAKE_EFFECT_BASE = 4000;
inline void UseNumberedPictures() {
    for (int32_t i = 0; i < CHIP_FRAME_COUNT; i++) chip_frames[i] = FAKE_CHIP_BASE + i;
    for (int32_t i = 0; i < PLAYER_SPRITE_COUNT; i++) player_sprites[i] = FAKE_PLAYER_BASE + i;
    for (int32_t i = 0; i < MAKE_SPRITE_COUNT; i++) make_sprites[i] = FAKE_MAKE_BASE + i;
    for (int32_t t = 0; t < EFFECT_FRAME_ROWS; t++)
        for (int32_t f = 0; f < EFFECT_FRAME_COLUMNS; f++)
            effect_frames[t][f] = FAKE_EFFECT_BASE + EFFECT_FRAME_COLUMNS * t + f;
    sprite_row_stride = 12;
    player.pose_offset = 6;
}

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

// Helpers of the rule tests: a board from text with pictures told apart, the play loop run
// until the board is still, and the marks and sounds a run leaves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "play/board.h"
#include "play/effects.h"
#include "play/fall.h"
#include "play/play_state.h"
#include "play/player.h"
#include "shell/cursor.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "shell/transition.h"
#include "tests/play/board_fixture.h"

// Boards as text rows. (Vectors, not initializer lists: g++ 12 miscompiles tables of
// aggregates that hold initializer lists.)
using Rows = std::vector<const char*>;
using Cells = std::vector<std::pair<int32_t, int32_t>>;
using Sounds = std::vector<int32_t>;

// Picture handles no sheet gives, so a test can tell which picture was chosen.
constexpr int32_t FAKE_PLAYER_SPRITE = 1000;
constexpr int32_t FAKE_CHIP_FRAME = 2000;
constexpr int32_t FAKE_MAKE_SPRITE = 3000;

inline void ClearSoundRequests() {
    for (int32_t& r : se_requests) r = 0;
}

// A board from text, everything around it reset, play waiting for input with every button
// released and free to act.
inline void StartRuleBoard(const Rows& lines) {
    ResetPlayState(1);
    for (int32_t i = 0; i < PLAYER_SPRITE_COUNT; i++) player_sprites[i] = FAKE_PLAYER_SPRITE + i;
    for (int32_t i = 0; i < CHIP_FRAME_COUNT; i++) chip_frames[i] = FAKE_CHIP_FRAME + i;
    for (int32_t i = 0; i < MAKE_SPRITE_COUNT; i++) make_sprites[i] = FAKE_MAKE_SPRITE + i;
    player.pose_offset = 6;
    sprite_row_stride = 12;
    ResetBoard();
    ResetPlayer(0);
    ResetEffects();
    // Cells the text leaves out are walls, as in LoadBoardText.
    for (int32_t r = 0; r < BOARD_ROWS; r++) {
        const char* line = r < static_cast<int32_t>(lines.size()) ? lines[r] : "";
        int32_t length = static_cast<int32_t>(std::strlen(line));
        for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
            uint8_t k = c < length ? CellKindFromChar(line[c]) : CELL_WALL;
            if (k == CELL_KIND_INVALID || IsBorderCell(c, r)) k = CELL_WALL;
            SetCell(k, c, r);
        }
    }
    ReshapeBars();
    input = InputState{};
    play_input = PlayInput{};
    std::memset(cursor_slots, 0, sizeof(cursor_slots));
    ClearSoundRequests();
    clear_flash = 0;
    play_state = PLAY_IDLE;
}

// The picture (row, column) of the character sheet as the fixture numbers them.
inline int32_t FakeSprite(int32_t row, int32_t column) {
    return FAKE_PLAYER_SPRITE + row * 12 + column;
}

inline Sounds RequestedSounds() {
    Sounds s;
    for (int32_t i = 0; i < SE_SLOT_COUNT; i++)
        if (se_requests[i]) s.push_back(i);
    return s;
}

inline Sounds Sorted(Sounds s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Test names from a case table's `name` field.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string n;
    for (const char* p = info.param.name; *p; p++)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

inline Cells MarkedCells() {
    Cells m;
    for (int32_t r = 0; r < BOARD_ROWS; r++)
        for (int32_t c = 0; c < BOARD_COLUMNS; c++)
            if (CellAt(c, r).marked) m.push_back({c, r});
    return m;
}

inline std::string Lines(const Rows& lines) {
    std::string s;
    for (const char* l : lines) s += std::string(l) + "\n";
    return s;
}

// One frame of play with the given input.
inline void PlayFrame(int32_t dx = 0, int32_t dy = 0, int32_t button = -1) {
    input = InputState{};
    input.dx = dx;
    input.dy = dy;
    if (button >= 0) input.buttons[button] = 1;
    UpdatePlay();
}

// Runs play with nothing held until it waits for input again (or the stage is cleared, or
// the character is dying with nothing left to do); the number of frames, -1 if it never does.
inline int32_t RunUntilStill(int32_t limit = 3000) {
    for (int32_t frames = 1; frames <= limit; frames++) {
        PlayFrame();
        if (play_state == PLAY_IDLE || play_state == PLAY_CLEAR) return frames;
    }
    return -1;
}

// Fills the effect pool with silent effects that outlast any action.
inline void FillEffectPool() {
    for (int32_t i = 0; i < EFFECT_POOL_SIZE - 1; i++)
        SpawnEffect(EFFECT_BLAST_COVER, 0, 0, EFFECT_LAYER_UNDER);
}

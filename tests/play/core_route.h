// A way through stage 0, as the player gives it: each move holds a direction or a button for
// some frames, and the board is let settle before the next.
#pragma once

#include <cstdint>

#include "shell/input.h"

struct RouteMove {
    int32_t dx;     // -1 left, +1 right, 0 none
    int32_t button; // a game button, or -1
    int32_t frames;
};

constexpr int32_t NO_BUTTON = -1;
constexpr RouteMove R(int32_t frames) {
    return {1, NO_BUTTON, frames};
}
constexpr RouteMove L(int32_t frames) {
    return {-1, NO_BUTTON, frames};
}
constexpr RouteMove MAKE = {0, BUTTON_DECIDE, 1}; // twice: aim, then make at the cursor
constexpr RouteMove PUNCH = {0, BUTTON_PUNCH, 1};

// Chips as steps up, pushes to clear the way, a column of chips to stand on beside the stone.
inline constexpr RouteMove stage0_route[] = {
    MAKE,  MAKE,  R(48),              // a chip in front, climbed twice
    PUNCH, R(20),                     // the first chip pushed onto the ledge below, two walks
    PUNCH, R(20),                     // the second pushed off, breaking, and a drop to row 7
    R(10), PUNCH,                     // the chip ahead pushed into the pit
    R(44),                            // over it and up onto the wall's top
    R(10),                            // down the shaft
    L(20), PUNCH,                     // turn, drop, and push the lower chip away
    L(24), R(10),                     // climb out and turn
    MAKE,  MAKE,  MAKE,  MAKE, PUNCH, // two chips, the upper pushed into the shaft
    L(34), R(10), MAKE,  MAKE,        // back up, a chip to stand on
    R(34), MAKE,  MAKE,               // onto the wall's top, a chip into the shaft
    R(44),                            // across, up, and onto the stone
};

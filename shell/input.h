// The per-frame input record and the mapping of the six game buttons onto pad bits.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t BUTTON_DECIDE = 0;    // decide; aim and make chips; paint
constexpr int32_t BUTTON_PUNCH = 1;     // punch; cancel the aim; pick a kind in the editor
constexpr int32_t BUTTON_PAUSE = 2;     // pause menu; the editor's palette
constexpr int32_t BUTTON_EDIT_BACK = 3; // the editor's menu
constexpr int32_t BUTTON_UNDO = 4;
constexpr int32_t BUTTON_REDO = 5;
constexpr int32_t BUTTON_COUNT = 6;

// The pad bits a game button may hold: 0x10 (pad button 1) up to 0x8000 (pad button 12).
constexpr int32_t PAD_BUTTON_FIRST_BIT = 0x10;
constexpr int32_t PAD_BUTTON_COUNT = 12;

struct InputState {
    int32_t pad_bits;              // the joypad-and-keyboard mask read this frame
    int32_t dx;                    // -1 left, +1 right, 0 for neither or both
    int32_t dy;                    // -1 up, +1 down, 0 for neither or both
    int32_t diagonal;              // 1 when dx and dy are both nonzero
    int32_t buttons[BUTTON_COUNT]; // 1 while the game button's pad bit is held
};
static_assert(sizeof(InputState) == 40);
static_assert(offsetof(InputState, buttons) == 16);

extern InputState input;
extern int32_t live_button_masks[BUTTON_COUNT]; // the pad bit of each game button
extern int32_t capture_latch; // 1 while the bits a capture has seen are still held

// Load function: copies the configured masks; at the first load binds E, left Shift,
// left Ctrl and Tab as the only keys of pad bits 0x1000..0x8000. Always 0.
int32_t SetupInputMapping();
// Fills `input` from the pad mask; returns the mask.
int32_t ReadInput();
// ReadInput's work on a given pad mask.
int32_t FillInput(int32_t pad_bits);
// 0..5 capture a fresh press for that button (swapping with its holder), 10..15 reset to
// the default bit, 20..25 report the pad button number 1..12 (0 for any other mask).
// Any other code changes nothing and returns 0.
int32_t ConfigureButton(int32_t code);
// The capture of ConfigureButton(button) on a given pad mask: returns the button's mask.
int32_t CaptureButtonMask(int32_t button, int32_t pad_bits);

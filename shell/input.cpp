/*
 * Turns the joypad-and-keyboard mask into the `input` record and keeps the table that maps game
 * buttons to pad bits. SetupInputMapping copies the masks from `config` into live_button_masks,
 * and FillInput tests the pad mask against that table. CaptureButtonMask rewrites the table during
 * remapping and copies it back to `config`, with capture_latch held between calls so that one
 * press changes one mapping. Until the setup has run the masks are zero, and a zero mask never
 * reads as held.
 */
#include "shell/input.h"

#include "kit/kit.h"
#include "menus/config.h"
#include "shell/scene.h"
#include "shell/sound.h"

InputState input;
int32_t live_button_masks[BUTTON_COUNT];
int32_t capture_latch;

namespace {

constexpr int32_t PAD_BUTTON_BITS_MASK = 0xFFF0; // 0x10 .. 0x8000

// The keys of the four highest assignable pad bits; the kit's defaults for 0x1000 and 0x2000
// are Escape and Space, which must stay free for quitting and the soft reset.
struct KeyBinding {
    int32_t pad_bit;
    int32_t key;
};
constexpr KeyBinding extra_key_bindings[] = {
    {0x1000, KIT_KEY_E},
    {0x2000, KIT_KEY_LSHIFT},
    {0x4000, KIT_KEY_LCONTROL},
    {0x8000, KIT_KEY_TAB},
};

// Button 0 defaults to 0x10, button 1 to 0x20 and button 5 to 0x200. The shift has no range check,
// so callers pass 0 to BUTTON_COUNT - 1.
int32_t DefaultButtonMask(int32_t button) {
    return PAD_BUTTON_FIRST_BIT << button;
}

} // namespace

int32_t CaptureButtonMask(int32_t button, int32_t pad) {
    if (button < 0 || button >= BUTTON_COUNT) return 0;
    const int32_t old_mask = live_button_masks[button];
    input.pad_bits = pad;
    // Only a mask of zero re-arms the capture, so a direction still held also blocks the next one.
    if (pad == 0) {
        capture_latch = 0;
        return old_mask;
    }
    if (capture_latch == 1) return old_mask;
    capture_latch = 1;

    const int32_t buttons_held = pad & PAD_BUTTON_BITS_MASK;
    // x & -x keeps the lowest set bit: 0x30, two buttons at once, gives 0x10. Directions alone
    // leave no button bit, so the old mask stays.
    const int32_t new_mask = buttons_held != 0 ? (buttons_held & -buttons_held) : old_mask;
    if (new_mask != old_mask) se_requests[SE_DECIDE] = 1;

    live_button_masks[button] = new_mask;
    for (int32_t other = 0; other < BUTTON_COUNT; other++) {
        // The former holder takes the old mask: if button 0 moves from 0x10 to button 1's 0x20,
        // button 1 gets 0x10.
        if (other != button && live_button_masks[other] == new_mask) {
            live_button_masks[other] = old_mask;
        }
    }
    for (int32_t i = 0; i < BUTTON_COUNT; i++) config.button_masks[i] = live_button_masks[i];
    return new_mask;
}

namespace {

int32_t PadButtonNumber(int32_t mask) {
    for (int32_t n = 1; n <= PAD_BUTTON_COUNT; n++) {
        if (mask == (PAD_BUTTON_FIRST_BIT << (n - 1))) return n;
    }
    return 0;
}

} // namespace

int32_t SetupInputMapping() {
    for (int32_t i = 0; i < BUTTON_COUNT; i++) live_button_masks[i] = config.button_masks[i];
    capture_latch = 0;
    if (assets_loaded == 1) return 0;
    for (const KeyBinding& binding : extra_key_bindings) {
        SetJoypadInputToKeyInput(DX_INPUT_KEY_PAD1, binding.pad_bit, binding.key, -1, -1, -1);
    }
    return 0;
}

int32_t ReadInput() {
    return FillInput(GetJoypadInputState(DX_INPUT_KEY_PAD1));
}

int32_t FillInput(int32_t pad) {
    input.dx = 0;
    input.dy = 0;
    input.diagonal = 0;
    for (int32_t& held : input.buttons) held = 0;

    input.pad_bits = pad;
    if (pad & PAD_INPUT_LEFT) input.dx -= 1;
    if (pad & PAD_INPUT_RIGHT) input.dx += 1;
    if (pad & PAD_INPUT_UP) input.dy -= 1;
    if (pad & PAD_INPUT_DOWN) input.dy += 1;
    for (int32_t i = 0; i < BUTTON_COUNT; i++) {
        input.buttons[i] = (pad & live_button_masks[i]) != 0 ? 1 : 0;
    }
    input.diagonal = (input.dx != 0 && input.dy != 0) ? 1 : 0;
    return pad;
}

int32_t ConfigureButton(int32_t code) {
    if (code >= 0 && code < BUTTON_COUNT) {
        return CaptureButtonMask(code, GetJoypadInputState(DX_INPUT_KEY_PAD1));
    }
    if (code >= 10 && code < 10 + BUTTON_COUNT) {
        live_button_masks[code - 10] = DefaultButtonMask(code - 10);
        return live_button_masks[code - 10];
    }
    if (code >= 20 && code < 20 + BUTTON_COUNT)
        return PadButtonNumber(live_button_masks[code - 20]);
    return 0;
}

// Key states and the joypad-and-keyboard pad mask.
#include <cstring>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_state.h"

namespace {

constexpr int kPadBits = 32;
constexpr int kKeysPerBit = 4;

// The keys that drive each pad bit of the merged keyboard and first joypad, before the game
// rebinds any of them. 0 ends a list (no key has code 0).
constexpr int kDefaultKeys[16][kKeysPerBit] = {
    {KIT_KEY_DOWN, KIT_KEY_NUMPAD2},  // 0x1
    {KIT_KEY_LEFT, KIT_KEY_NUMPAD4},  // 0x2
    {KIT_KEY_RIGHT, KIT_KEY_NUMPAD6}, // 0x4
    {KIT_KEY_UP, KIT_KEY_NUMPAD8},    // 0x8
    {KIT_KEY_Z},                      // 0x10
    {KIT_KEY_X},                      // 0x20
    {KIT_KEY_C},                      // 0x40
    {KIT_KEY_A},                      // 0x80
    {KIT_KEY_S},                      // 0x100
    {KIT_KEY_D},                      // 0x200
    {KIT_KEY_Q},                      // 0x400
    {KIT_KEY_W},                      // 0x800
    {KIT_KEY_ESCAPE},                 // 0x1000
    {KIT_KEY_SPACE},                  // 0x2000
    {},
    {},
};

int bound_keys[kPadBits][kKeysPerBit];
bool keys_down[KIT_KEY_COUNT];
uint32_t pad_buttons; // joypad button n at bit n
int pad_directions;   // PAD_INPUT_* bits from the d-pad and stick

} // namespace

void KitInputReset() {
    std::memset(bound_keys, 0, sizeof bound_keys);
    std::memcpy(bound_keys, kDefaultKeys, sizeof kDefaultKeys);
    std::memset(keys_down, 0, sizeof keys_down);
    pad_buttons = 0;
    pad_directions = 0;
}

// Static start: the defaults hold before the first DxLib_Init too.
static const bool input_ready = (KitInputReset(), true);

void KitOnKey(int key_code, bool down) {
    if (key_code > 0 && key_code < KIT_KEY_COUNT) keys_down[key_code] = down;
}

void KitOnPadButton(int button, bool down) {
    if (button < 0 || button > 27) return;
    if (down)
        pad_buttons |= 1u << button;
    else
        pad_buttons &= ~(1u << button);
}

void KitOnPadDirections(int bits) {
    pad_directions = bits & 0xF;
}

int GetJoypadInputState(int input_type) {
    (void)input_ready;
    uint32_t mask = 0;
    if (input_type & 0x1000) {
        for (int bit = 0; bit < kPadBits; bit++)
            for (int k = 0; k < kKeysPerBit && bound_keys[bit][k]; k++)
                if (keys_down[bound_keys[bit][k]]) mask |= 1u << bit;
    }
    if ((input_type & 0xFFF) == 1) {
        mask |= static_cast<uint32_t>(pad_directions);
        mask |= pad_buttons << 4; // button n at 0x10 << n
    }
    return static_cast<int>(mask);
}

int CheckHitKey(int key_code) {
    return key_code > 0 && key_code < KIT_KEY_COUNT && keys_down[key_code] ? 1 : 0;
}

int SetJoypadInputToKeyInput(int input_type, int pad_bit, int key1, int key2, int key3, int key4) {
    if ((input_type & 0xFFF) != 1) return -1;
    // pad_bit is one PAD_INPUT_* bit.
    uint32_t bits = static_cast<uint32_t>(pad_bit);
    if (bits == 0 || (bits & (bits - 1)) != 0) return -1;
    int bit = __builtin_ctz(bits);
    int keys[kKeysPerBit] = {key1, key2, key3, key4};
    int n = 0;
    for (int key : keys)
        if (key > 0 && key < KIT_KEY_COUNT) bound_keys[bit][n++] = key;
    for (; n < kKeysPerBit; n++) bound_keys[bit][n] = 0;
    return 0;
}

int KitFirstKeyDown() {
    for (int k = 1; k < KIT_KEY_COUNT; k++)
        if (keys_down[k]) return k;
    return 0;
}

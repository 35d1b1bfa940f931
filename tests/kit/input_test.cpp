// The joypad-and-keyboard pad mask, key codes and rebinding.
#include "tests/kit/kit_fixture.h"

namespace {

using InputTest = KitTest;

// A bit of 0 marks a key that CheckHitKey reports but that adds nothing to the pad mask.
struct KeyBit {
    int key;
    int bit;
};
// The kit's keys for input type 0x1001 before the game rebinds anything.
constexpr KeyBit kDefaultTable[] = {
    {KIT_KEY_DOWN, 0x1},      {KIT_KEY_NUMPAD2, 0x1},  {KIT_KEY_LEFT, 0x2}, {KIT_KEY_NUMPAD4, 0x2},
    {KIT_KEY_RIGHT, 0x4},     {KIT_KEY_NUMPAD6, 0x4},  {KIT_KEY_UP, 0x8},   {KIT_KEY_NUMPAD8, 0x8},
    {KIT_KEY_Z, 0x10},        {KIT_KEY_X, 0x20},       {KIT_KEY_C, 0x40},   {KIT_KEY_A, 0x80},
    {KIT_KEY_S, 0x100},       {KIT_KEY_D, 0x200},      {KIT_KEY_Q, 0x400},  {KIT_KEY_W, 0x800},
    {KIT_KEY_ESCAPE, 0x1000}, {KIT_KEY_SPACE, 0x2000}, {KIT_KEY_E, 0},      {KIT_KEY_LSHIFT, 0},
    {KIT_KEY_LCONTROL, 0},    {KIT_KEY_TAB, 0},        {KIT_KEY_RETURN, 0},
};

// One key is held at a time and the whole mask is compared, so a key that also set a second bit
// would fail. Each key is released before the next, or its bit would stay in the following masks.
TEST_F(InputTest, DefaultKeysDriveTheirPadBits) {
    for (const KeyBit& k : kDefaultTable) {
        HeadlessSetKey(k.key, true);
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), k.bit) << "key " << k.key;
        EXPECT_EQ(CheckHitKey(k.key), 1) << "key " << k.key;
        HeadlessSetKey(k.key, false);
        EXPECT_EQ(CheckHitKey(k.key), 0);
    }
    // The key codes the game uses by number.
    EXPECT_EQ(KIT_KEY_ESCAPE, 1);
    EXPECT_EQ(KIT_KEY_SPACE, 57);
    EXPECT_EQ(KIT_KEY_E, 18);
    EXPECT_EQ(KIT_KEY_LSHIFT, 42);
    EXPECT_EQ(KIT_KEY_LCONTROL, 29);
    EXPECT_EQ(KIT_KEY_TAB, 15);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0);
    // Codes that name no key read as not pressed instead of failing.
    EXPECT_EQ(CheckHitKey(0), 0);
    EXPECT_EQ(CheckHitKey(-1), 0);
    EXPECT_EQ(CheckHitKey(100000), 0);
}

// Button n sets 0x10 << n, above the four direction bits: button 0 gives 0x10 and button 11 gives
// 0x8000.
TEST_F(InputTest, JoypadButtonsAndDirectionsMerge) {
    for (int button = 0; button < 12; button++) {
        HeadlessSetPadButton(button, true);
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0x10 << button) << button;
        HeadlessSetPadButton(button, false);
    }
    HeadlessSetPadButton(12, true); // above every bit the game can assign
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0x10000);
    HeadlessSetPadButton(12, false);
    HeadlessSetPadDirections(PAD_INPUT_LEFT | PAD_INPUT_UP);
    HeadlessSetKey(KIT_KEY_X, true);
    HeadlessSetKey(KIT_KEY_RIGHT, true);
    // Left and up come from the joypad, X and right from the keyboard, and the sum is 0x2E. Left
    // and right are held together and both stay set: the sources are ORed and opposites do not
    // cancel.
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0x2 | 0x8 | 0x20 | 0x4);
    EXPECT_EQ(GetJoypadInputState(0x1000), 0x20 | 0x4) << "keyboard only";
    EXPECT_EQ(GetJoypadInputState(1), 0x2 | 0x8) << "joypad only";
    // The directions are still held here, so a button number out of range must leave the mask at
    // 0xA, neither adding a bit nor clearing one.
    HeadlessSetPadButton(-1, true);
    HeadlessSetPadButton(99, true);
    EXPECT_EQ(GetJoypadInputState(1), 0x2 | 0x8);
}

// Binding a bit replaces its whole key list instead of adding to it, so the default keys of that
// bit stop driving it.
TEST_F(InputTest, RebindingMakesTheKeysTheOnlyOnes) {
    // The game's four bindings.
    const KeyBit game[] = {{KIT_KEY_E, 0x1000},
                           {KIT_KEY_LSHIFT, 0x2000},
                           {KIT_KEY_LCONTROL, 0x4000},
                           {KIT_KEY_TAB, 0x8000}};
    for (const KeyBit& k : game)
        EXPECT_EQ(SetJoypadInputToKeyInput(DX_INPUT_KEY_PAD1, k.bit, k.key, -1, -1, -1), 0);
    for (const KeyBit& k : game) {
        HeadlessSetKey(k.key, true);
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), k.bit);
        HeadlessSetKey(k.key, false);
    }
    // By default these two keys drive 0x1000 and 0x2000, which now belong to E and left shift.
    for (int key : {KIT_KEY_ESCAPE, KIT_KEY_SPACE}) {
        HeadlessSetKey(key, true);
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0) << key;
        EXPECT_EQ(CheckHitKey(key), 1) << "the key itself still reads as down";
        HeadlessSetKey(key, false);
    }
    // Up to four keys per bit; bad calls change nothing.
    SetJoypadInputToKeyInput(DX_INPUT_KEY_PAD1, PAD_INPUT_DOWN, KIT_KEY_S, KIT_KEY_V);
    // Refused in turn: a mask with two bits, a mask with none, and an input type of 7.
    EXPECT_EQ(SetJoypadInputToKeyInput(DX_INPUT_KEY_PAD1, 0x3, KIT_KEY_Q), -1);
    EXPECT_EQ(SetJoypadInputToKeyInput(DX_INPUT_KEY_PAD1, 0, KIT_KEY_Q), -1);
    EXPECT_EQ(SetJoypadInputToKeyInput(7, 0x10, KIT_KEY_Q), -1);
    // V is the second key in the list for down, and it still works after the refused calls.
    HeadlessSetKey(KIT_KEY_V, true);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0x1);
    HeadlessSetKey(KIT_KEY_V, false);
    HeadlessSetKey(KIT_KEY_DOWN, true);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0);
    HeadlessSetKey(KIT_KEY_DOWN, false);

    // A new start has the kit's own table again.
    DxLib_End();
    // The restart leaves the kit running, so TearDown's DxLib_End closes this second start.
    ASSERT_EQ(DxLib_Init(), 0);
    HeadlessSetKey(KIT_KEY_ESCAPE, true);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), 0x1000);
}

} // namespace

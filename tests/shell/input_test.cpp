// The input record and the button capture, reset and report rules.
#include <gtest/gtest.h>

#include "kit/headless.h"
#include "kit/kit.h"
#include "menus/config.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"

namespace {

// The tests share global state, so a latch or sound request left by one would change the outcome
// of the next. Copying the masks by hand gives a test the default buttons without going through
// SetupInputMapping.
void UseDefaultButtons() {
    SetDefaultConfig();
    for (int i = 0; i < BUTTON_COUNT; i++) live_button_masks[i] = config.button_masks[i];
    capture_latch = 0;
    se_requests[SE_DECIDE] = 0;
}

} // namespace

TEST(ReadInput, DirectionsAndButtonsFromThePadMask) {
    struct Case {
        int32_t pad;
        int32_t dx, dy, diagonal;
        int32_t decide, punch, redo;
    };
    // Bits 0x2 and 0x4 give dx -1 and 1, bits 0x8 and 0x1 give dy -1 and 1, and opposite bits
    // cancel. In 0xB the vertical pair cancels and dx stays -1, so diagonal is 0: it needs both
    // axes. 0x230 holds three button masks at once, and 0x8000 is in no default mask.
    const Case cases[] = {
        {0x0, 0, 0, 0, 0, 0, 0},    {0x2, -1, 0, 0, 0, 0, 0},  {0x4, 1, 0, 0, 0, 0, 0},
        {0x6, 0, 0, 0, 0, 0, 0},    {0x8, 0, -1, 0, 0, 0, 0},  {0x1, 0, 1, 0, 0, 0, 0},
        {0x9, 0, 0, 0, 0, 0, 0},    {0xA, -1, -1, 1, 0, 0, 0}, {0x5, 1, 1, 1, 0, 0, 0},
        {0xB, -1, 0, 0, 0, 0, 0},   {0x10, 0, 0, 0, 1, 0, 0},  {0x230, 0, 0, 0, 1, 1, 1},
        {0x8000, 0, 0, 0, 0, 0, 0},
    };
    UseDefaultButtons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad);
        EXPECT_EQ(FillInput(c.pad), c.pad);
        EXPECT_EQ(input.pad_bits, c.pad);
        EXPECT_EQ(input.dx, c.dx);
        EXPECT_EQ(input.dy, c.dy);
        EXPECT_EQ(input.diagonal, c.diagonal);
        EXPECT_EQ(input.buttons[BUTTON_DECIDE], c.decide);
        EXPECT_EQ(input.buttons[BUTTON_PUNCH], c.punch);
        EXPECT_EQ(input.buttons[BUTTON_REDO], c.redo);
    }
}

TEST(ReadInput, AButtonWithMaskZeroIsNeverHeld) {
    UseDefaultButtons();
    // A test of the form (pad & mask) == mask would be true for mask 0 whatever the pad holds, so
    // zero has to count as unassigned. The pad value 0xFFFF sets all sixteen low bits, and a
    // button with a real mask still reads as held.
    live_button_masks[BUTTON_UNDO] = 0;
    FillInput(0xFFFF);
    EXPECT_EQ(input.buttons[BUTTON_UNDO], 0);
    EXPECT_EQ(input.buttons[BUTTON_PAUSE], 1);
}

TEST(SetupInputMapping, CopiesTheConfiguredMasksAndClearsTheLatch) {
    SetDefaultConfig();
    config.button_masks[0] = 0x400;
    config.button_masks[3] = 0x10;
    // The latch is set first so that the check for 0 below shows that the call cleared it.
    capture_latch = 1;
    EXPECT_EQ(SetupInputMapping(), 0);
    EXPECT_EQ(live_button_masks[0], 0x400);
    EXPECT_EQ(live_button_masks[3], 0x10);
    EXPECT_EQ(capture_latch, 0);
}

// Each step is one capture call for a button with the pad mask seen in that frame.
TEST(ConfigureButton, CaptureRules) {
    // The returned value is the mask the button has after the call, so a call that captures
    // nothing returns the old mask.
    struct Step {
        int32_t button;
        int32_t pad;
        int32_t returned;
        int32_t sound; // SE_DECIDE requested in this call
    };
    // Steps beyond step_count are zero-filled, and a zero step would look like a real call for
    // button 0 with nothing pressed; the count keeps them from running.
    struct Case {
        const char* name;
        Step steps[4];
        int32_t step_count;
        int32_t masks_after[6];
    };
    // A capture takes the lowest set bit: 0x30 gives 0x10. If another button owns that bit, it
    // receives the old mask in exchange, so button 2 gets 0x10 and button 0 gets 0x40. A press
    // that cannot be captured, such as direction 0x1 or bit 0x10000, still closes the latch, and
    // adding 0x400 or 0x40 to it does nothing until a call sees pad 0.
    const Case cases[] = {
        {"X for decide swaps with punch",
         {{0, 0, 0x10, 0}, {0, 0x20, 0x20, 1}},
         2,
         {0x20, 0x10, 0x40, 0x80, 0x100, 0x200}},
        {"own bit changes nothing",
         {{0, 0, 0x10, 0}, {0, 0x10, 0x10, 0}},
         2,
         {0x10, 0x20, 0x40, 0x80, 0x100, 0x200}},
        {"Z and X together capture the lower",
         {{2, 0, 0x40, 0}, {2, 0x30, 0x10, 1}},
         2,
         {0x40, 0x20, 0x10, 0x80, 0x100, 0x200}},
        {"a held direction blocks until all released",
         {{0, 0, 0x10, 0}, {0, 0x1, 0x10, 0}, {0, 0x401, 0x10, 0}, {0, 0, 0x10, 0}},
         4,
         {0x10, 0x20, 0x40, 0x80, 0x100, 0x200}},
        {"after release the next press captures",
         {{0, 0x1, 0x10, 0}, {0, 0, 0x10, 0}, {0, 0x400, 0x400, 1}},
         3,
         {0x400, 0x20, 0x40, 0x80, 0x100, 0x200}},
        {"joypad button 12 uses up the press",
         {{1, 0, 0x20, 0}, {1, 0x10000, 0x20, 0}, {1, 0x10040, 0x20, 0}},
         3,
         {0x10, 0x20, 0x40, 0x80, 0x100, 0x200}},
        {"Tab for redo",
         {{5, 0, 0x200, 0}, {5, 0x8000, 0x8000, 1}},
         2,
         {0x10, 0x20, 0x40, 0x80, 0x100, 0x8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDefaultButtons();
        for (int32_t s = 0; s < c.step_count; s++) {
            const Step& step = c.steps[s];
            // Cleared before the call so that a request from an earlier step is not counted for
            // this one.
            se_requests[SE_DECIDE] = 0;
            EXPECT_EQ(CaptureButtonMask(step.button, step.pad), step.returned) << "step " << s;
            EXPECT_EQ(se_requests[SE_DECIDE], step.sound) << "step " << s;
            // The pad mask is recorded in the input record even when the latch blocks the capture.
            EXPECT_EQ(input.pad_bits, step.pad);
        }
        // A capture changes the live masks and the configuration record together, and a swap
        // changes two entries in both.
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(live_button_masks[i], c.masks_after[i]) << i;
            EXPECT_EQ(config.button_masks[i], c.masks_after[i]) << i;
        }
    }
}

TEST(ConfigureButton, FirstCallAfterALoadPhaseCaptures) {
    UseDefaultButtons();
    SetupInputMapping();
    // With the latch open no released frame is needed first: a key already down in the first call
    // is captured at once, and button 1 takes over 0x10.
    EXPECT_EQ(CaptureButtonMask(0, 0x20), 0x20);
    EXPECT_EQ(live_button_masks[1], 0x10);
}

TEST(ConfigureButton, ResetReportAndUnknownCodes) {
    UseDefaultButtons();
    live_button_masks[0] = 0x8000;
    live_button_masks[1] = 0x10;
    live_button_masks[2] = 0x1;
    live_button_masks[3] = 0x10000;
    struct Case {
        int32_t code;
        int32_t returned;
    };
    // Codes 20 to 25 report the button's bit counted from 0x10 as 1, so 0x8000 gives 12 and 0x100
    // gives 5. Masks outside 0x10 to 0x8000, here 0x1 and 0x10000, report 0.
    const Case reports[] = {{20, 12}, {21, 1}, {22, 0}, {23, 0}, {24, 5}, {25, 6}};
    for (const Case& c : reports) EXPECT_EQ(ConfigureButton(c.code), c.returned) << c.code;

    // Codes from 10 on put the default mask back into the live masks and return it: 10 is button 0
    // with 0x10, 13 is button 3 with 0x80. The latch and the record get values other than their
    // defaults first, so a reset that touched them would show.
    capture_latch = 1;
    config.button_masks[0] = 0x8000;
    EXPECT_EQ(ConfigureButton(10), 0x10);
    EXPECT_EQ(ConfigureButton(13), 0x80);
    EXPECT_EQ(live_button_masks[0], 0x10);
    EXPECT_EQ(live_button_masks[1], 0x10);     // a reset alone does not swap
    EXPECT_EQ(config.button_masks[0], 0x8000); // nor touch the record
    EXPECT_EQ(capture_latch, 1);
    EXPECT_EQ(se_requests[SE_DECIDE], 0);

    const int32_t before[6] = {live_button_masks[0], live_button_masks[1], live_button_masks[2],
                               live_button_masks[3], live_button_masks[4], live_button_masks[5]};
    // The values sit beside the known code ranges, such as 9 below 10 and 26 above 25, or far away
    // from them. INT32_MIN also covers a range check that subtracts first, since INT32_MIN - 10
    // overflows.
    for (int32_t code : {-1, 6, 9, 16, 19, 26, 1000, INT32_MIN}) {
        EXPECT_EQ(ConfigureButton(code), 0) << code;
    }
    for (int i = 0; i < 6; i++) EXPECT_EQ(live_button_masks[i], before[i]);
}

TEST(SetupInputMapping, FourKeysDriveTheHighestPadBitsAndEscapeAndSpaceNone) {
    struct Case {
        int key;
        int32_t pad_bit; // 0: the key drives no pad bit
    };
    const Case cases[] = {
        {KIT_KEY_E, 0x1000},   {KIT_KEY_LSHIFT, 0x2000}, {KIT_KEY_LCONTROL, 0x4000},
        {KIT_KEY_TAB, 0x8000}, {KIT_KEY_ESCAPE, 0},      {KIT_KEY_SPACE, 0},
        {KIT_KEY_Z, 0x10},     {KIT_KEY_W, 0x800},       {KIT_KEY_NUMPAD4, 0x2}};
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    SetDefaultConfig();
    assets_loaded = 0;
    SetupInputMapping();
    for (const Case& c : cases) {
        HeadlessSetKey(c.key, true);
        ProcessMessage();
        EXPECT_EQ(ReadInput(), c.pad_bit) << c.key;
        // The key is released and the messages pumped before the next case, because the comparison
        // is exact and a key still down would add its bit.
        HeadlessSetKey(c.key, false);
        ProcessMessage();
    }
    HeadlessSetKey(KIT_KEY_LCONTROL, true);
    ProcessMessage();
    // The mask goes straight into the live masks after the mapping was set up, and the next
    // ReadInput already uses it: left Control drives 0x4000, so undo is held.
    live_button_masks[BUTTON_UNDO] = 0x4000;
    ReadInput();
    EXPECT_EQ(input.buttons[BUTTON_UNDO], 1);
    DxLib_End();
}

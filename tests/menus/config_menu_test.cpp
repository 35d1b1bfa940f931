// The configuration menu: value rows clamped at their ends, the defaults and save items,
// the key pictures, the cursor's wrap and its mark.
#include "tests/menus/menu_frames.h"

#include "menus/config.h"
#include "shell/fps.h"
#include "shell/screen_record.h"
#include "kit/headless.h"
#include "kit/mixer.h"
#include "kit/sound_internal.h"
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the configuration menu through whole title frames and checks the globals it edits:
// config, the live button masks, screen_choice and the sound requests. Two of the fixtures write
// the input record directly with Press. The capture fixture instead sets kit keys and goes through
// ReadInput, because rebinding depends on which key is down. The volume fixture listens to the
// mixer's output to prove that a changed setting is heard. All of them reset the shared globals in
// SetUp, since no test may rely on what another left.
class ConfigMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        MenusLoadPhase();
        SetDefaultConfig();
        for (int32_t i = 0; i < BUTTON_COUNT; i++) live_button_masks[i] = config.button_masks[i];
        // Puts the title scene straight into this submenu without an opening press. It has to
        // follow MenusLoadPhase, whose LoadTitle sets title_submenu back to 0.
        title_submenu = 1;
        title_item = TITLE_ITEM_CONFIG;
    }
};

TEST_F(ConfigMenu, ValueRowsStopAtTheirEndsWithoutASound) {
    struct Case {
        int32_t item;
        int32_t start;
        Held held;
        int32_t expected;
        int32_t cursor_sound;
    };
    // A press against an end changes nothing and is silent: 16 RIGHT stays 16 with no sound, while
    // 15 RIGHT gives 16 with one. 40 LEFT lands on 15, as a step from 16 would, and not on 39.
    const Case cases[] = {
        {CONFIG_ITEM_BGM_VOLUME, 0, LEFT, 0, 0},
        {CONFIG_ITEM_BGM_VOLUME, 16, RIGHT, 16, 0},
        {CONFIG_ITEM_BGM_VOLUME, 15, RIGHT, 16, 1},
        {CONFIG_ITEM_BGM_VOLUME, 40, LEFT, 15, 1}, // a foreign file's value comes into range
        {CONFIG_ITEM_SE_VOLUME, 0, LEFT, 0, 0},
        {CONFIG_ITEM_SE_VOLUME, 16, RIGHT, 16, 0},
        {CONFIG_ITEM_SE_VOLUME, 3, LEFT, 2, 1},
        {CONFIG_ITEM_SCREEN_MODE, 5, RIGHT, 5, 0},
        {CONFIG_ITEM_SCREEN_MODE, 0, LEFT, 0, 0},
        {CONFIG_ITEM_SCREEN_MODE, 1, RIGHT, 2, 1},
        {CONFIG_ITEM_FPS, 1, RIGHT, 1, 0},
        {CONFIG_ITEM_FPS, 0, RIGHT, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " from " << c.start);
        config_item = c.item;
        // The screen mode row edits screen_choice, not a field of config, and is the fallback
        // here. A case for a further row needs its own branch, or it would be checked against
        // screen_choice.
        int32_t* value = c.item == CONFIG_ITEM_BGM_VOLUME  ? &config.bgm_volume
                         : c.item == CONFIG_ITEM_SE_VOLUME ? &config.se_volume
                         : c.item == CONFIG_ITEM_FPS       ? &config.fps_hidden
                                                           : &screen_choice;
        *value = c.start;
        // Press clears the sound requests before each of its two frames, so the count below comes
        // from the held frame alone.
        Press(c.held);
        EXPECT_EQ(*value, c.expected);
        EXPECT_EQ(se_requests[SE_CURSOR], c.cursor_sound);
        EXPECT_EQ(config_item, c.item);
    }
}

TEST_F(ConfigMenu, FigureRowShowsOrHidesTheFigureAtOnce) {
    config_item = CONFIG_ITEM_FPS;
    Press(RIGHT);
    EXPECT_EQ(config.fps_hidden, 1);
    // The setting and the figure's live switch are separate variables, and one press has to change
    // both without a save.
    EXPECT_EQ(fps_hidden, 1);
    Press(LEFT);
    EXPECT_EQ(fps_hidden, 0);
}

TEST_F(ConfigMenu, DefaultsThenSaveWritesTheDefaultFileAndScreenModeZero) {
    TempGameDir dir;
    config.bgm_volume = 3;
    config.se_volume = 14;
    config.fps_hidden = 1;
    // Both copies of the masks are moved off their defaults, so the checks after the save can show
    // that the live ones were restored too.
    config.button_masks[0] = live_button_masks[0] = 0x800;
    config.button_masks[3] = live_button_masks[3] = 0x10;
    screen.screen_mode = 4;
    // Loading takes screen_choice from the screen record, so it must come after screen_mode is
    // set.
    LoadConfigMenu();
    ASSERT_EQ(screen_choice, 4);

    // From item 0 the first UP wraps to the save item at the bottom, and the second reaches the
    // defaults item above it.
    Press(UP);
    Press(UP);
    ASSERT_EQ(config_item, CONFIG_ITEM_DEFAULTS);
    Press(DECIDE);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(screen_choice, 0);
    EXPECT_EQ(fps_hidden, 0);
    EXPECT_EQ(screen.screen_mode, 4); // only the save item writes the screen record
    // The defaults item works in memory only: no file is written and the menu stays open.
    EXPECT_FALSE(dir.exists("save_files/config.dat"));
    EXPECT_EQ(title_submenu, 1);

    Press(DOWN);
    ASSERT_EQ(config_item, CONFIG_ITEM_SAVE);
    Press(DECIDE);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(screen.screen_mode, 0);
    EXPECT_EQ(title_submenu, 0);
    EXPECT_EQ(config_item, 0);
    EXPECT_EQ(config_records[CONFIG_CURSOR].y, 32);
    // The default masks are one bit each, from 0x10 for button 0 to 0x200 for button 5.
    for (int32_t i = 0; i < BUTTON_COUNT; i++) EXPECT_EQ(live_button_masks[i], 0x10 << i);

    const ConfigRecord expected = {99, 8, 8, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200}, 0, 102};
    std::string file = dir.read("save_files/config.dat");
    // The size is checked first so that the byte comparison cannot read past a short file. Field
    // order and widths in ConfigRecord are the file format, so changing them breaks this test.
    ASSERT_EQ(file.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(file.data(), &expected, sizeof expected), 0);
}

TEST_F(ConfigMenu, CursorWrapsAndItsMarkFollowsOneFrameLate) {
    // Rows stand 14 apart, with a gap of 28 after items 5, 7 and 10: 102 to 130, 144 to 172 and
    // 200 to 228.
    const int32_t mark_y[CONFIG_ITEM_COUNT] = {32,  46,  60,  74,  88,  102,
                                               130, 144, 172, 186, 200, 228};
    for (int32_t item = 0; item < CONFIG_ITEM_COUNT; item++)
        EXPECT_EQ(ConfigItemY(item), mark_y[item]);

    // The frame that moves the cursor still leaves the mark on the old row: item 0's 32 stays
    // until the next frame brings 228.
    Press(UP);
    EXPECT_EQ(config_item, CONFIG_ITEM_SAVE);
    EXPECT_EQ(config_records[CONFIG_CURSOR].y, 32);
    TitleFrame();
    EXPECT_EQ(config_records[CONFIG_CURSOR].y, 228);
    Press(DOWN);
    EXPECT_EQ(config_item, 0);
    EXPECT_EQ(config_records[CONFIG_CURSOR].y, 228);
}

TEST_F(ConfigMenu, KeyPicturesFollowTheMasks) {
    // The two ranges tell the tables apart: a picture in the 500s is a key picture, one in the
    // 600s a number frame.
    for (int32_t n = 0; n < PAD_BUTTON_NUMBERS; n++) pad_key_pictures[n] = 500 + n;
    for (int32_t f = 0; f < PAD_NUMBER_FRAMES; f++) pad_number_frames[f] = 600 + f;
    // A mask's number is its bit position less 3: 0x10 is bit 4 and gives 1, 0x8000 is bit 15 and
    // gives 12. 0x3 has none of the bits from 0x10 up and gives 0.
    const int32_t masks[BUTTON_COUNT] = {0x8000, 0x1000, 0x40, 0x3, 0x100, 0x10};
    const int32_t numbers[BUTTON_COUNT] = {12, 9, 3, 0, 5, 1};
    for (int32_t i = 0; i < BUTTON_COUNT; i++) live_button_masks[i] = masks[i];
    config_item = CONFIG_ITEM_BGM_VOLUME; // away from the button rows: nothing is captured
    TitleFrame();
    for (int32_t i = 0; i < BUTTON_COUNT; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(config_button_numbers[i].picture, 600 + numbers[i]);
        EXPECT_EQ(button_key_pictures[i], 500 + numbers[i]);
        EXPECT_EQ(config_button_keys[i].picture, 500 + numbers[i]);
    }
}

} // namespace

namespace {

// Frames read from the kit's keys, as the title scene reads them.
class ConfigCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        MenusLoadPhase();
        SetDefaultConfig();
        SetupInputMapping();
        for (int32_t n = 0; n < PAD_BUTTON_NUMBERS; n++) pad_key_pictures[n] = 500 + n;
    }
    void TearDown() override { HeadlessReset(); }

    // Runs one frame with exactly the listed keys down. The five keys used here are released
    // first, so a test with another key must add it to that list or it stays held. Sounds are
    // cleared before the frame, and ReadInput must run before UpdateTitle sees the keys.
    void Keys(std::initializer_list<int> down) {
        for (int key : {KIT_KEY_Z, KIT_KEY_X, KIT_KEY_C, KIT_KEY_DOWN, KIT_KEY_UP})
            HeadlessSetKey(key, false);
        for (int key : down) HeadlessSetKey(key, true);
        std::memset(se_requests, 0, sizeof se_requests);
        ReadInput();
        UpdateTitle();
    }
};

TEST_F(ConfigCapture, OpeningPressKeepsButtonZeroThenAFreshKeySwaps) {
    // The empty frames between presses let go of the keys, so that each following press counts as
    // a new one.
    Keys({});
    Keys({KIT_KEY_DOWN});
    Keys({});
    Keys({KIT_KEY_DOWN});
    ASSERT_EQ(title_item, TITLE_ITEM_CONFIG);
    Keys({});
    Keys({KIT_KEY_Z}); // opens the menu; button 0's capture sees only its own key
    ASSERT_EQ(title_submenu, 1);
    EXPECT_EQ(config.button_masks[0], 0x10);
    EXPECT_EQ(se_requests[SE_DECIDE], 1); // the title's decide, nothing more
    Keys({});
    Keys({KIT_KEY_X});
    // X stands for 0x20, which belonged to the punch button. The capture swaps the two masks, so
    // punch receives the old 0x10 and no mask is lost or used twice.
    EXPECT_EQ(config.button_masks[BUTTON_DECIDE], 0x20);
    EXPECT_EQ(config.button_masks[BUTTON_PUNCH], 0x10);
    EXPECT_EQ(live_button_masks[BUTTON_DECIDE], 0x20);
    EXPECT_EQ(live_button_masks[BUTTON_PUNCH], 0x10);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
    EXPECT_EQ(button_key_pictures[BUTTON_DECIDE], 500 + 2);
    EXPECT_EQ(button_key_pictures[BUTTON_PUNCH], 500 + 1);
    EXPECT_EQ(config_item, 0);
}

TEST_F(ConfigCapture, DirectionHeldFirstCapturesNothingUntilAllIsReleased) {
    title_submenu = 1;
    title_item = TITLE_ITEM_CONFIG;
    Keys({});
    Keys({KIT_KEY_DOWN});
    ASSERT_EQ(config_item, BUTTON_PUNCH);
    // C goes down while the direction is still held, so it must not be captured, now or when the
    // direction alone is released.
    Keys({KIT_KEY_DOWN, KIT_KEY_C});
    EXPECT_EQ(config.button_masks[BUTTON_PUNCH], 0x20);
    EXPECT_EQ(config.button_masks[BUTTON_PAUSE], 0x40);
    EXPECT_EQ(se_requests[SE_DECIDE], 0);
    Keys({KIT_KEY_C}); // the direction let go, C still held from before
    EXPECT_EQ(config.button_masks[BUTTON_PUNCH], 0x20);
    Keys({});
    // After a frame with nothing held, the same key is captured: punch takes 0x40 and pause gets
    // punch's old 0x20.
    Keys({KIT_KEY_C});
    EXPECT_EQ(config.button_masks[BUTTON_PUNCH], 0x40);
    EXPECT_EQ(config.button_masks[BUTTON_PAUSE], 0x20);
    EXPECT_EQ(se_requests[SE_DECIDE], 1);
}

} // namespace

namespace {

// The level the mixer gives an effect now.
int16_t MixedLevel() {
    // The wave is one constant level, so the first left sample of a short mix is enough.
    int16_t out[2 * 4];
    MixerMix(out, 4);
    return out[0];
}

class EffectVolume : public ::testing::Test {
  protected:
    TempGameDir dir{false};
    void SetUp() override {
        HeadlessReset();
        MenusLoadPhase();
        SetDefaultConfig();
        title_submenu = 1;
        title_item = TITLE_ITEM_CONFIG;
        dir.write("level.wav", ConstantWave(16000, 44100));
        // The data type applies to sounds loaded after the call, so it has to come before
        // LoadSoundMem.
        SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
        // The test wave takes the cursor effect's slot, so volume changes meant for the effects
        // reach it; looping keeps it sounding through every mix.
        se_handles[SE_CURSOR] = LoadSoundMem("level.wav", 1, -1);
        ASSERT_GT(se_handles[SE_CURSOR], 0);
        PlaySoundMem(se_handles[SE_CURSOR], DX_PLAYTYPE_LOOP, TRUE);
    }
    void TearDown() override {
        // The slot is emptied before the shutdown so that no later test plays a handle that is
        // gone.
        se_handles[SE_CURSOR] = 0;
        KitSoundShutdown();
        HeadlessReset();
    }
};

TEST_F(EffectVolume, HeardAtOnceWhileTheCursorMovesAlongItsRow) {
    config.se_volume = 16;
    LoadConfigMenu(); // gives the effects the configured volume
    const int16_t full = MixedLevel();
    EXPECT_EQ(full, 16000);

    config_item = CONFIG_ITEM_BGM_VOLUME;
    Press(LEFT);
    EXPECT_EQ(MixedLevel(), full); // the music row leaves the effects alone

    config_item = CONFIG_ITEM_SE_VOLUME;
    int16_t last = full;
    for (int32_t step = 15; step >= 12; step--) {
        Press(LEFT);
        ASSERT_EQ(config.se_volume, step);
        int16_t now = MixedLevel();
        EXPECT_LT(now, last) << "step " << step;
        last = now;
    }
    // The loop above stopped at 12, so twelve more presses reach 0, where the effect must be
    // silent.
    for (int32_t i = 0; i < 12; i++) Press(LEFT);
    EXPECT_EQ(config.se_volume, 0);
    EXPECT_EQ(MixedLevel(), 0);
}

} // namespace

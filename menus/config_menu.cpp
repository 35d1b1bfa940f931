/*
 * Runs the configuration screen, where edits go straight into the config record while the screen
 * mode waits in screen_choice until the save item is decided. LoadConfigMenu has to come first,
 * since it fills the picture tables the other functions index. UpdateConfigMenu then moves the row
 * cursor, lets the current row change its value and has RefreshValuePictures turn the values into
 * picture handles, which DrawConfigMenu draws. SaveConfig puts the record on disk.
 */
#include "menus/config_menu.h"

#include "kit/kit.h"
#include "menus/config.h"
#include "menus/title.h"
#include "shell/cursor.h"
#include "shell/fps.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/record_file.h"
#include "shell/scene.h"
#include "shell/screen_record.h"
#include "shell/sound.h"

int32_t config_item = 0;
int32_t config_decided = 0;
int32_t screen_choice = 0;

int32_t button_key_pictures[BUTTON_COUNT];
int32_t pad_key_pictures[PAD_BUTTON_NUMBERS];
int32_t pad_number_frames[PAD_NUMBER_FRAMES];
int32_t volume_frames[VOLUME_STEPS];
int32_t screen_mode_frames[SCREEN_MODE_CHOICES];
int32_t fps_choice_frames[FPS_CHOICES];
DrawRecord config_records[CONFIG_RECORD_COUNT];
DrawRecord config_button_numbers[BUTTON_COUNT];
DrawRecord config_button_keys[BUTTON_COUNT];

namespace {

// One number tells ConfigureButton both the request and the button. The bases lie ten apart and
// buttons run from 0 to 5, so the ranges 0 to 5, 10 to 15 and 20 to 25 never meet: 23 asks for the
// pad number of button 3.
constexpr int32_t BUTTON_CAPTURE = 0;  // + button: capture a fresh press for it
constexpr int32_t BUTTON_DEFAULT = 10; // + button: back to its default bit
constexpr int32_t BUTTON_REPORT = 20;  // + button: its pad button number, 0 to 12
constexpr int32_t NUMBER_X = 200;
constexpr int32_t KEY_X = 264;
constexpr int32_t VALUE_X = 144;

// Letters of the keyboard keys on pad buttons 1 to 9 (Z X C A S D Q W E); the keys of pad
// buttons 10 to 12 (left Shift, left Ctrl, Tab) are pictures of the number sheet.
constexpr int32_t PAD_KEY_GLYPHS[9] = {25, 23, 2, 0, 18, 3, 16, 22, 4};
constexpr int32_t PAD_KEY_NUMBER_FRAME = 13 - 10; // pad button n >= 10 uses frame n + 3

constexpr int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}

int32_t PadKeyPicture(int32_t number) {
    return number >= 0 && number < PAD_BUTTON_NUMBERS ? pad_key_pictures[number] : 0;
}

// A value row's cursor runs through slot 1, frozen in a frame where slot 0 decided.
void MoveValue(int32_t* value, int32_t choices) {
    *value = Clamp(*value, 0, choices - 1);
    // Clamped on both sides of this call, so the cursor code starts from a valid choice and the
    // result is a valid sheet index: with 17 choices, a 20 would enter as 16.
    MoveMenuCursor(1, *value, config_decided, choices, 1, 1, 1, 0);
    *value = Clamp(*value, 0, choices - 1);
}

void RefreshValuePictures() {
    for (int32_t i = 0; i < BUTTON_COUNT; i++) {
        int32_t number = ConfigureButton(BUTTON_REPORT + i);
        // Number 0 stands for no pad button, so a number outside 0 to 12 falls back to it instead
        // of reading past the picture tables.
        if (number < 0 || number >= PAD_BUTTON_NUMBERS) number = 0;
        config_button_numbers[i].picture = pad_number_frames[number];
        button_key_pictures[i] = PadKeyPicture(number);
        config_button_keys[i].picture = button_key_pictures[i];
    }
    // Values come from config.dat as read; they index the sheets only once held in range.
    config_records[CONFIG_BGM_VOLUME_BAR].picture =
        volume_frames[Clamp(config.bgm_volume, 0, VOLUME_STEPS - 1)];
    config_records[CONFIG_SE_VOLUME_BAR].picture =
        volume_frames[Clamp(config.se_volume, 0, VOLUME_STEPS - 1)];
    config_records[CONFIG_SCREEN_MODE_VALUE].picture =
        screen_mode_frames[Clamp(screen_choice, 0, SCREEN_MODE_CHOICES - 1)];
    config_records[CONFIG_FPS_VALUE].picture =
        fps_choice_frames[Clamp(config.fps_hidden, 0, FPS_CHOICES - 1)];
}

// Rows take their y from ConfigItemY, which keeps them level with the cursor mark. The value and
// button pictures start at 0 and get their handles from RefreshValuePictures. This has to run
// before the loading, as it overwrites the picture handles.
void LayOutRecords() {
    config_records[CONFIG_MENU_PICTURE] = {16, 0, -1};
    config_records[CONFIG_CURSOR] = {CONFIG_CURSOR_X, ConfigItemY(0), -1};
    config_records[CONFIG_BGM_VOLUME_BAR] = {VALUE_X, ConfigItemY(CONFIG_ITEM_BGM_VOLUME), 0};
    config_records[CONFIG_SE_VOLUME_BAR] = {VALUE_X, ConfigItemY(CONFIG_ITEM_SE_VOLUME), 0};
    config_records[CONFIG_SCREEN_MODE_VALUE] = {VALUE_X, ConfigItemY(CONFIG_ITEM_SCREEN_MODE), 0};
    config_records[CONFIG_FPS_VALUE] = {VALUE_X, ConfigItemY(CONFIG_ITEM_FPS), 0};
    for (int32_t i = 0; i < BUTTON_COUNT; i++) {
        config_button_numbers[i] = {NUMBER_X, ConfigItemY(CONFIG_ITEM_BUTTON_FIRST + i), 0};
        config_button_keys[i] = {KEY_X, ConfigItemY(CONFIG_ITEM_BUTTON_FIRST + i), 0};
    }
}

// Changes memory only: the file and the screen record keep their contents until the save item is
// decided. The effect volume and the global fps_hidden are set beside the record, because they are
// held apart from it.
void RestoreDefaults() {
    se_requests[SE_DECIDE] = 1;
    for (int32_t i = 0; i < BUTTON_COUNT; i++)
        config.button_masks[i] = ConfigureButton(BUTTON_DEFAULT + i);
    config.bgm_volume = DEFAULT_VOLUME_STEP;
    config.se_volume = DEFAULT_VOLUME_STEP;
    screen_choice = 0;
    config.fps_hidden = 0;
    SetSeVolume(DEFAULT_VOLUME_STEP);
    fps_hidden = 0;
}

void SaveAndClose() {
    se_requests[SE_DECIDE] = 1;
    // Written to the screen record only; the window changes at the next start.
    screen.screen_mode = screen_choice;
    // UpdateConfigMenu has already placed the mark for this frame, on the save row, so it is moved
    // here together with config_item.
    config_records[CONFIG_CURSOR].y = ConfigItemY(0);
    config_item = 0;
    title_submenu = 0;
    SaveConfig();
}

} // namespace

// Rows are 14 apart, with an extra 14 before the volumes, the screen mode and the save item, and
// the gaps add up. Item 5 is at 102, item 6 at 130, item 8 at 172 and item 11 at 32 + 154 + 42 =
// 228.
int32_t ConfigItemY(int32_t item) {
    int32_t y = 32 + 14 * item;
    if (item >= CONFIG_ITEM_BGM_VOLUME) y += 14;
    if (item >= CONFIG_ITEM_SCREEN_MODE) y += 14;
    if (item == CONFIG_ITEM_SAVE) y += 14;
    return y;
}

int32_t LoadConfigMenu() {
    config_item = 0;
    config_decided = 0;
    screen_choice = Clamp(screen.screen_mode, 0, SCREEN_MODE_CHOICES - 1);
    config_records[CONFIG_CURSOR].y = ConfigItemY(0);
    SetSeVolume(config.se_volume);
    fps_hidden = config.fps_hidden;
    // Pictures are loaded only while assets_loaded is 0; the resets above run on every call. A
    // failed load returns at once, before the value pictures are refreshed.
    if (assets_loaded == 0) {
        LayOutRecords();
        config_records[CONFIG_MENU_PICTURE].picture =
            LoadGraph("game_files/graph/menu/mes_config_001.png");
        if (config_records[CONFIG_MENU_PICTURE].picture == -1) return -1;
        config_records[CONFIG_CURSOR].picture = glyph_sprites[GLYPH_CURSOR];
        for (int32_t i = 0; i < BUTTON_COUNT; i++) {
            config_button_numbers[i].picture = 0;
            config_button_keys[i].picture = 0;
            button_key_pictures[i] = 0;
        }
        pad_key_pictures[0] = 0;
        for (int32_t n = 1; n <= 9; n++) pad_key_pictures[n] = glyph_sprites[PAD_KEY_GLYPHS[n - 1]];
        if (LoadDivGraph("game_files/graph/menu/mes_config_002.png", VOLUME_STEPS, 1, VOLUME_STEPS,
                         96, 8, volume_frames, FALSE) == -1)
            return -1;
        if (LoadDivGraph("game_files/graph/menu/mes_config_003.png", SCREEN_MODE_CHOICES, 1,
                         SCREEN_MODE_CHOICES, 108, 8, screen_mode_frames, FALSE) == -1)
            return -1;
        if (LoadDivGraph("game_files/graph/menu/mes_config_004.png", FPS_CHOICES, 1, FPS_CHOICES,
                         108, 8, fps_choice_frames, FALSE) == -1)
            return -1;
        if (LoadDivGraph("game_files/graph/menu/font_abc_003.png", PAD_NUMBER_FRAMES,
                         PAD_NUMBER_FRAMES, 1, 16, 8, pad_number_frames, FALSE) == -1)
            return -1;
        // The number sheet has to be split before this. Pad button 12 takes frame 12 + 3 = 15, the
        // last of the 16.
        for (int32_t n = 10; n <= 12; n++)
            pad_key_pictures[n] = pad_number_frames[n + PAD_KEY_NUMBER_FRAME];
    }
    // Every load phase, so the play screen and the editor show the keys as mapped now.
    RefreshValuePictures();
    return 0;
}

void UpdateConfigMenu() {
    config_records[CONFIG_CURSOR].y = ConfigItemY(config_item);
    MoveMenuCursor(0, config_item, config_decided, 1, CONFIG_ITEM_COUNT, 1, 0, 0);
    // Resting on a button row is enough: the next fresh pad press is taken for it.
    if (config_item >= CONFIG_ITEM_BUTTON_FIRST && config_item <= CONFIG_ITEM_BUTTON_LAST)
        config.button_masks[config_item] = ConfigureButton(BUTTON_CAPTURE + config_item);
    switch (config_item) {
    case CONFIG_ITEM_BGM_VOLUME: MoveValue(&config.bgm_volume, VOLUME_STEPS); break;
    case CONFIG_ITEM_SE_VOLUME:
        MoveValue(&config.se_volume, VOLUME_STEPS);
        SetSeVolume(config.se_volume); // heard at once while the cursor moves along
        break;
    case CONFIG_ITEM_SCREEN_MODE: MoveValue(&screen_choice, SCREEN_MODE_CHOICES); break;
    case CONFIG_ITEM_FPS:
        MoveValue(&config.fps_hidden, FPS_CHOICES);
        fps_hidden = config.fps_hidden;
        break;
    case CONFIG_ITEM_DEFAULTS:
        if (config_decided == 1) RestoreDefaults();
        break;
    case CONFIG_ITEM_SAVE:
        if (config_decided == 1) SaveAndClose();
        break;
    default: break;
    }
    // Comes last, so that captured buttons, moved values and restored defaults show in the same
    // frame.
    RefreshValuePictures();
}

void DrawConfigMenu() {
    DrawRecordGraph(config_records[CONFIG_MENU_PICTURE]);
    DrawRecordGraph(config_records[CONFIG_CURSOR]);
    for (int32_t i = 0; i < BUTTON_COUNT; i++) {
        DrawRecordGraph(config_button_numbers[i]);
        DrawRecordGraph(config_button_keys[i]);
    }
    for (int32_t i = CONFIG_BGM_VOLUME_BAR; i <= CONFIG_FPS_VALUE; i++)
        DrawRecordGraph(config_records[i]);
}

// LoadConfig drops a record without VALID_MARK and uses the defaults, so the mark is set before
// each write. The version is left alone, as LoadConfig and SetDefaultConfig both leave it at
// CONFIG_VERSION.
int32_t SaveConfig() {
    config.mark = VALID_MARK;
    return WriteRecordFile(CONFIG_RECORD_PATH, &config, sizeof config);
}

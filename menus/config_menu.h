// Configuration menu: volumes, the six game buttons' keys, the screen mode for the next
// start and the frames-per-second figure. Submenu of title item 2; it closes only through
// its save item.
#pragma once

#include <cstdint>

#include "menus/config.h"
#include "shell/draw_record.h"
#include "shell/input.h"

constexpr int32_t CONFIG_ITEM_BUTTON_FIRST = 0; // items 0 to 5: game buttons 0 to 5
constexpr int32_t CONFIG_ITEM_BUTTON_LAST = 5;
constexpr int32_t CONFIG_ITEM_BGM_VOLUME = 6;
constexpr int32_t CONFIG_ITEM_SE_VOLUME = 7;
constexpr int32_t CONFIG_ITEM_SCREEN_MODE = 8;
constexpr int32_t CONFIG_ITEM_FPS = 9;
constexpr int32_t CONFIG_ITEM_DEFAULTS = 10;
constexpr int32_t CONFIG_ITEM_SAVE = 11;
constexpr int32_t CONFIG_ITEM_COUNT = 12;

constexpr int32_t VOLUME_STEPS = VOLUME_STEP_MAX + 1; // steps 0 to 16
constexpr int32_t SCREEN_MODE_CHOICES = 6;            // 0 ask, 1 to 4 window scale, 5 full screen
constexpr int32_t FPS_CHOICES = 2;
constexpr int32_t PAD_BUTTON_NUMBERS =
    PAD_BUTTON_COUNT + 1; // 0 none, 1 to 12 the pad bits 0x10 to 0x8000
constexpr int32_t PAD_NUMBER_FRAMES = 16;

constexpr int32_t CONFIG_CURSOR_X = 40;

extern int32_t config_item;    // 0 to 11
extern int32_t config_decided; // the menu's decide flag
extern int32_t screen_choice;  // 0 to 5, reaches the screen record at the save item

// The picture of the key on each game button's pad bit (0 when the mask is none of the
// twelve); the play screen and the editor show some of them.
extern int32_t button_key_pictures[BUTTON_COUNT];
extern int32_t pad_key_pictures[PAD_BUTTON_NUMBERS];
extern int32_t pad_number_frames[PAD_NUMBER_FRAMES];
extern int32_t volume_frames[VOLUME_STEPS];
extern int32_t screen_mode_frames[SCREEN_MODE_CHOICES];
extern int32_t fps_choice_frames[FPS_CHOICES];

// The menu's pictures. Drawn in this order: the menu picture, the cursor mark (one frame
// behind config_item), each button row's number then key, then the four value rows.
enum ConfigRecordIndex : int32_t {
    CONFIG_MENU_PICTURE,
    CONFIG_CURSOR,
    CONFIG_BGM_VOLUME_BAR,
    CONFIG_SE_VOLUME_BAR,
    CONFIG_SCREEN_MODE_VALUE,
    CONFIG_FPS_VALUE,
    CONFIG_RECORD_COUNT,
};
extern DrawRecord config_records[CONFIG_RECORD_COUNT];
extern DrawRecord config_button_numbers[BUTTON_COUNT]; // pad button number of each button
extern DrawRecord config_button_keys[BUTTON_COUNT];    // its key picture

// The cursor mark's y for each item.
int32_t ConfigItemY(int32_t item);

int32_t LoadConfigMenu(); // 0, or -1 when a picture fails to load
void UpdateConfigMenu();
void DrawConfigMenu();
// Writes config (mark 99) to save_files/config.dat through the safe write; 0, or -1 when
// the file could not be written (the settings stay in memory for the exit's write).
int32_t SaveConfig();

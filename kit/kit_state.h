// Settings the game makes before DxLib_Init, and whether the kit runs; shared inside the kit.
#pragma once

#include <string>

struct KitSettings {
    bool log_on = false;
    std::string log_dir; // empty: the current folder
    std::string caption = "Vitralune";
    int icon_id = 0;
    bool window_mode = false; // full screen until ChangeWindowMode(TRUE)
    int graph_width = 640;
    int graph_height = 480;
    bool full_screen_nearest = false;
    int draw_mode = 0; // 0 nearest, 1 bilinear
    bool area_set = false;
    int area_x1 = 0, area_y1 = 0, area_x2 = 0, area_y2 = 0;
    bool archive_on = false;
    std::string archive_ext = "dat";
    std::string archive_key;  // empty: entries without a password
    bool close_enable = true; // TRUE: the close button ends the program
};

extern KitSettings kit_settings;
extern bool kit_started;

// Draw state back to its start values (target the back buffer, no blend, full area).
void KitDrawReset();
// Key states, pad state and key bindings back to the defaults.
void KitInputReset();
void KitLogOpen();
void KitLogClose();

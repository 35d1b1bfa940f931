// The pause menu: one item at a time in the bottom bar over a half-transparent box.
#pragma once

#include <cstdint>

// Items.
constexpr int32_t PAUSE_UNDO = 0;
constexpr int32_t PAUSE_REDO = 1;
constexpr int32_t PAUSE_RESTART = 2;
constexpr int32_t PAUSE_QUIT = 3;
// Actions of UpdatePauseMenu.
constexpr int32_t PAUSE_OPEN = 0;
constexpr int32_t PAUSE_NAVIGATE = 1;
constexpr int32_t PAUSE_DO_UNDO = 2;
constexpr int32_t PAUSE_DO_REDO = 3;
constexpr int32_t PAUSE_CLOSE = 99;

constexpr int32_t PAUSE_PICTURE_COUNT = 6;

extern int32_t pause_shown;
extern int32_t pause_cursor;
extern int32_t pause_decided;
extern int32_t pause_picture;
extern int32_t pause_box_colour;
extern int32_t pause_item_pictures[PAUSE_PICTURE_COUNT];

int32_t LoadPauseMenu();
void UpdatePauseMenu(int32_t action);
void DrawPauseMenu();

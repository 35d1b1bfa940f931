// The frame clock of the pacing and the frames-per-second figure of the play screen.
#pragma once

#include <cstdint>

#include "shell/draw_record.h"

constexpr int32_t FPS_WINDOW_FRAMES = 60;

extern int32_t fps_frame;        // frames counted in the current window, 0..60
extern int32_t fps_window_start; // the millisecond clock at the window's start
extern float fps_value;          // the last measured figure
extern int32_t fps_hidden;       // 1 hides the display
extern int32_t fps_label_picture;
extern DrawRecord fps_label;
extern DrawRecord fps_tens;
extern DrawRecord fps_units;

// The figure of a window of 60 frames that took `elapsed_ms` (0 for a window of no time).
float FpsOfWindow(int32_t elapsed_ms);
// The two digits shown for a measured figure: 0..99 (not finite or negative gives 0).
int32_t FpsFigure(float fps);

int32_t LoadFpsDisplay();
void UpdateFpsCounter();
void DrawFpsDisplay();
// Sleeps until this frame's share of the current 60-frame window has passed.
void PaceFrame();

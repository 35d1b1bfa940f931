#include "shell/fps.h"

#include <cmath>

#include "kit/kit.h"
#include "shell/glyphs.h"
#include "shell/scene.h"

int32_t fps_frame;
int32_t fps_window_start;
float fps_value;
int32_t fps_hidden;
int32_t fps_label_picture;
DrawRecord fps_label;
DrawRecord fps_tens;
DrawRecord fps_units;

namespace {

// The kit's millisecond counter is a non-negative int that wraps from 0x7FFFFFFF to 0 after
// about 24.8 days. Taken modulo that width, a window across the wrap still measures the time
// that really passed, instead of minus 24 days (a sleep of weeks, or a figure of 0).
int32_t MillisecondsSince(int32_t start, int32_t now) {
    return static_cast<int32_t>((static_cast<uint32_t>(now) - static_cast<uint32_t>(start)) &
                                0x7FFFFFFFu);
}

} // namespace

float FpsOfWindow(int32_t elapsed_ms) {
    // A window measured as 0 ms would be infinitely fast; FpsFigure shows that as 0.
    return static_cast<float>(1000.0 / (elapsed_ms / 60.0));
}

int32_t FpsFigure(float fps) {
    // Clamped while still floating point: converting an infinite or huge value to an
    // integer is undefined.
    if (!std::isfinite(fps) || fps < 0.0f) return 0;
    if (fps >= 100.0f) return 99;
    return static_cast<int32_t>(fps);
}

int32_t LoadFpsDisplay() {
    // Restarting the window here keeps the time spent loading from being made up by
    // shorter frames afterwards.
    fps_frame = 0;
    if (assets_loaded == 1) return 0;

    fps_hidden = 0;
    fps_label = {247, 231, -1};
    fps_tens = {279, 231, digit_sprites[0]};
    fps_units = {287, 231, digit_sprites[0]};
    fps_label_picture = LoadGraph("game_files/graph/menu/mes_fps.png");
    fps_label.picture = fps_label_picture;
    if (fps_label_picture == -1) return -1;
    return 0;
}

void UpdateFpsCounter() {
    if (fps_frame == 0) fps_window_start = GetNowCount(FALSE);
    if (fps_frame == FPS_WINDOW_FRAMES) {
        const int32_t now = GetNowCount(FALSE);
        fps_value = FpsOfWindow(MillisecondsSince(fps_window_start, now));
        fps_frame = 0;
        fps_window_start = now;
        const int32_t figure = FpsFigure(fps_value);
        fps_tens.picture = digit_sprites[figure / 10];
        fps_units.picture = digit_sprites[figure % 10];
    }
    fps_frame += 1;
}

void DrawFpsDisplay() {
    if (fps_hidden != 0) return;
    DrawRecordGraph(fps_label);
    DrawRecordGraph(fps_units);
    DrawRecordGraph(fps_tens);
}

void PaceFrame() {
    const int32_t now = GetNowCount(FALSE);
    const int32_t wait =
        fps_frame * 1000 / FPS_WINDOW_FRAMES - MillisecondsSince(fps_window_start, now);
    if (wait > 0) Sleep(static_cast<unsigned int>(wait));
}

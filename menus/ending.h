// Ending: the scene after the last stage, a still picture between two animated strips,
// with its music; after a fixed minimum time holding decide wipes back to the title.
#pragma once

#include <cstdint>

constexpr int32_t ENDING_MIN_FRAMES = 500; // earliest frame that can leave
constexpr int32_t ENDING_STRIP_FRAMES = 6;
constexpr int32_t ENDING_STRIP_STEP = 5; // frames per strip picture

// x, y and picture of a drawing record, with the strip frame it shows.
struct EndingSprite {
    int32_t x;
    int32_t y;
    int32_t picture;
    int32_t frame;
};
constexpr int32_t ENDING_STILL = 0;
constexpr int32_t ENDING_TOP_STRIP = 1;
constexpr int32_t ENDING_BOTTOM_STRIP = 2;
extern EndingSprite ending_sprites[3];
extern int32_t ending_top_frames[ENDING_STRIP_FRAMES];
extern int32_t ending_bottom_frames[ENDING_STRIP_FRAMES];

extern int32_t ending_timer;        // frames spent in the ending scene; stops past 500
extern int32_t ending_anim_counter; // 0 to 4, the strip clock

int32_t LoadEnding(); // 0, or -1 when a picture fails to load
void ResetEnding();   // timer, strip clock and strips back to their start
void UpdateEnding();  // one frame in the ending scene
void AnimateEnding(); // one frame of the strips, also behind a wipe
void DrawEnding();

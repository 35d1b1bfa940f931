/*
 * Plays the closing scene with two independent counters: one starts the music and holds back
 * leaving, the other steps the strips. LoadEnding ends in ResetEnding, so a successful load starts
 * the scene from zero. UpdateEnding and AnimateEnding do not touch each other's counter, so the
 * strips can move while the timer stands still.
 */
#include "menus/ending.h"

#include "kit/kit.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"

EndingSprite ending_sprites[3] = {
    {0, 0, -1, 0},
    {100, 4, -1, 0},
    {68, 228, -1, 0},
};
int32_t ending_top_frames[ENDING_STRIP_FRAMES] = {-1, -1, -1, -1, -1, -1};
int32_t ending_bottom_frames[ENDING_STRIP_FRAMES] = {-1, -1, -1, -1, -1, -1};
int32_t ending_timer = 0;
int32_t ending_anim_counter = 0;

int32_t LoadEnding() {
    if (assets_loaded == 0) {
        ending_sprites[ENDING_STILL] = {0, 0, -1, 0};
        ending_sprites[ENDING_TOP_STRIP] = {100, 4, -1, 0};
        ending_sprites[ENDING_BOTTOM_STRIP] = {68, 228, -1, 0};
        ending_sprites[ENDING_STILL].picture = LoadGraph("game_files/graph/menu/bg_end_001.png");
        if (ending_sprites[ENDING_STILL].picture == -1) return -1;
        if (LoadDivGraph("game_files/graph/menu/bg_end_002.png", ENDING_STRIP_FRAMES, 1,
                         ENDING_STRIP_FRAMES, 120, 8, ending_top_frames, FALSE) == -1)
            return -1;
        if (LoadDivGraph("game_files/graph/menu/bg_end_003.png", ENDING_STRIP_FRAMES, 1,
                         ENDING_STRIP_FRAMES, 184, 8, ending_bottom_frames, FALSE) == -1)
            return -1;
    }
    // Has to follow the loading, because the reset copies frame 0 of each strip into its sprite,
    // and those tables hold -1 until they are filled.
    ResetEnding();
    return 0;
}

void ResetEnding() {
    ending_timer = 0;
    ending_anim_counter = 0;
    for (EndingSprite& sprite : ending_sprites) sprite.frame = 0;
    ending_sprites[ENDING_TOP_STRIP].picture = ending_top_frames[0];
    ending_sprites[ENDING_BOTTOM_STRIP].picture = ending_bottom_frames[0];
}

void UpdateEnding() {
    if (ending_timer == 0) PlayBgm(BGM_ENDING);
    // The count is only ever compared with the minimum, so it stops once past it: an
    // ending left standing for days never wraps round to 0 and restarts its music.
    if (ending_timer <= ENDING_MIN_FRAMES) ending_timer++;
    // The count has already gone up in this call, so starting from 0 the 500th call is the first
    // that can leave. Without the press it comes to rest at 501.
    if (ending_timer >= ENDING_MIN_FRAMES && input.buttons[BUTTON_DECIDE] != 0) {
        ending_timer = 0;
        PlayBgm(BGM_NONE);
        StartTransition(SCENE_TITLE);
    }
}

// The counter returns to 0 on every fifth call and moves both strips on together, so six frames
// make a round of 30 calls.
void AnimateEnding() {
    ending_anim_counter = (ending_anim_counter + 1) % ENDING_STRIP_STEP;
    if (ending_anim_counter == 0) {
        for (int32_t i = ENDING_TOP_STRIP; i <= ENDING_BOTTOM_STRIP; i++)
            ending_sprites[i].frame = (ending_sprites[i].frame + 1) % ENDING_STRIP_FRAMES;
    }
    // Frame indexes are only ever written here and by the reset, always inside 0 to 5.
    ending_sprites[ENDING_TOP_STRIP].picture =
        ending_top_frames[ending_sprites[ENDING_TOP_STRIP].frame];
    ending_sprites[ENDING_BOTTOM_STRIP].picture =
        ending_bottom_frames[ending_sprites[ENDING_BOTTOM_STRIP].frame];
}

// Array order is drawing order: the still goes first and the strips over it.
void DrawEnding() {
    for (const EndingSprite& sprite : ending_sprites)
        DrawGraph(sprite.x, sprite.y, sprite.picture, TRUE);
}

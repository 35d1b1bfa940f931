// The effect pool: a fixed chain of records, the active ones first in start order.
#include "play/effects.h"

#include "kit/kit.h"
#include "shell/scene.h"
#include "shell/sound.h"

// Chained by next: record 0 is only the head, the active records follow it up to effect_tail, and
// everything after the tail is free. A tail of 0 means that no effect is active.
EffectRecord effect_pool[EFFECT_POOL_SIZE];
int32_t effect_tail;
// Pool indexes for each layer, rebuilt by every UpdateEffects call and only read by DrawEffects.
int32_t effect_draw_lists[2][EFFECT_POOL_SIZE];
int32_t effect_draw_counts[2];
int32_t effect_frames[EFFECT_FRAME_ROWS][EFFECT_FRAME_COLUMNS];

namespace {

struct EffectType {
    const char* sheet; // null: no sheet, never started
    int32_t size;
    int32_t frames;
    // Updates each picture stays for; it must be at least 1, since UpdateEffects takes a remainder
    // by it. With 8 frames of 2 ticks an effect shows for 16 updates.
    int32_t ticks;
    int32_t sound; // -1: none
};

// The row number is the effect type, so the rows must keep the order of the EFFECT_ constants.
constexpr EffectType effect_types[EFFECT_TYPE_COUNT] = {
    {"efe_stone.png", 16, 10, 1, SE_STONE},
    {"efe_make.png", 16, 10, 1, -1},
    {"efe_punch.png", 16, 2, 2, -1},
    {nullptr, 0, 1, 1, -1},
    {nullptr, 0, 1, 1, -1},
    {"efe_chip_break_01.png", 16, 8, 2, SE_CHIP_BREAK},
    {"efe_bomb.png", 64, 9, 2, SE_BOMB},
    {"efe_chip_break_02.png", 16, 14, 2, -1},
    {"efe_chip_break_03.png", 16, 14, 2, -1},
    {"efe_chip_break_04.png", 16, 14, 2, -1},
    {"efe_chip_break_05.png", 16, 14, 2, -1},
    {"efe_chip_break_06.png", 16, 14, 2, -1},
    {"efe_chip_break_07.png", 16, 14, 2, -1},
    {"efe_chip_break_08.png", 16, 14, 2, -1},
    {"efe_chip_break_09.png", 16, 14, 2, -1},
    {"efe_chip_break_10.png", 16, 14, 2, -1},
    {"efe_chip_break_11.png", 16, 14, 2, -1},
    {"efe_toge.png", 16, 4, 2, SE_SPIKES},
    {"efe_jiki_break.png", 64, 9, 2, SE_PLAYER_BREAK},
    {"efe_chip_out.png", 32, 9, 1, SE_SWEEP},
    {"efe_jiki_inout.png", 32, 8, 1, SE_WARP},
    {"efe_undo_01.png", 16, 10, 2, -1},
    {"efe_undo_02.png", 16, 10, 2, -1},
    {"efe_undo_03.png", 16, 10, 2, -1},
    {"efe_undo_04.png", 16, 10, 2, -1},
};

} // namespace

void ResetEffects() {
    effect_tail = 0;
    for (int32_t i = 0; i < EFFECT_POOL_SIZE; i++) {
        effect_pool[i] = EffectRecord{};
        effect_pool[i].x = -9999;
        // Links 0 to 1 to 2 and so on up to 222, which leaves 222 usable records behind the head.
        effect_pool[i].next = i + 1 < EFFECT_POOL_SIZE ? i + 1 : -1;
    }
    for (int32_t layer = 0; layer < 2; layer++) {
        effect_draw_counts[layer] = 0;
        for (int32_t& index : effect_draw_lists[layer]) index = 0;
    }
}

// Empties the pool on every call but loads the pictures only while assets_loaded is not set.
// Returns -1 at the first sheet that fails to load, otherwise 0.
int32_t LoadEffectGraphics() {
    ResetEffects();
    if (assets_loaded) return 0;
    for (auto& row : effect_frames)
        for (int32_t& frame : row) frame = 0;
    for (int32_t type = 0; type < EFFECT_TYPE_COUNT; type++) {
        const EffectType& t = effect_types[type];
        if (t.sheet == nullptr) continue;
        char path[96];
        std::snprintf(path, sizeof path, "game_files/graph/game/%s", t.sheet);
        if (LoadDivGraph(path, t.frames, t.frames, 1, t.size, t.size, effect_frames[type], FALSE) ==
            -1)
            return -1;
    }
    return 0;
}

void SpawnEffect(int32_t type, int32_t x, int32_t y, int32_t layer) {
    if (type < 0 || type >= EFFECT_TYPE_COUNT) return;
    // The record after the tail is the first free one, so starting an effect only needs the tail
    // moved onto it.
    int32_t n = effect_pool[effect_tail].next;
    if (n == -1) return; // full: the effect and its sound are dropped
    effect_tail = n;
    EffectRecord& e = effect_pool[n];
    const EffectType& t = effect_types[type];
    e.active = 1;
    e.x = x;
    e.y = y;
    e.layer = layer != 0 ? 1 : 0;
    e.type = type;
    e.graphic = effect_frames[type][0];
    e.frame = -1;
    e.frame_count = t.frames;
    e.ticks_per_frame = t.ticks;
    // Together with frame -1 this makes the first update wrap the tick to 0 and step to frame 0,
    // so the first picture gets its full time.
    e.tick = t.ticks - 1;
    if (t.sound >= 0) se_requests[t.sound] = 1;
}

void UpdateEffects() {
    effect_draw_counts[0] = 0;
    effect_draw_counts[1] = 0;
    // The loop below looks at a record before it tests for the tail, so it needs at least one
    // active record.
    if (effect_tail == 0) return;
    int32_t prev = 0;
    for (;;) {
        int32_t cur = effect_pool[prev].next;
        EffectRecord& e = effect_pool[cur];
        // Listed before it ages, so an effect that ends in this update is still in the list; its x
        // of -9999 then puts it off the screen.
        effect_draw_lists[e.layer][effect_draw_counts[e.layer]++] = cur;
        e.tick = (e.tick + 1) % e.ticks_per_frame;
        if (e.tick == 0) {
            e.frame++;
            if (e.frame < e.frame_count) {
                e.graphic = effect_frames[e.type][e.frame];
            } else {
                // Ended: the record leaves the active part and becomes the first free one.
                e.active = 0;
                e.x = -9999;
                // An ended tail is already next to the free part, so moving the tail back is
                // enough. Other records are unlinked and put right after the tail: with 0, 1, 2, 3
                // active up to tail 3, ending 1 gives 0, 2, 3, then 1 as the first free record.
                if (cur == effect_tail) {
                    effect_tail = prev;
                } else {
                    effect_pool[prev].next = e.next;
                    e.next = effect_pool[effect_tail].next;
                    effect_pool[effect_tail].next = cur;
                }
                // Stepping back makes the next turn take the record that followed the ended one,
                // and ends the loop if the ended one was the tail.
                cur = prev;
            }
        }
        if (cur == effect_tail) return;
        prev = cur;
    }
}

void DrawEffects(int32_t layer) {
    int32_t l = layer != 0 ? 1 : 0;
    for (int32_t i = 0; i < effect_draw_counts[l]; i++) {
        const EffectRecord& e = effect_pool[effect_draw_lists[l][i]];
        DrawGraph(e.x, e.y, e.graphic, TRUE);
    }
}

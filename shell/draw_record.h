// The picture record every screen lays out in its load function and draws in a fixed order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/kit.h"

struct DrawRecord {
    int32_t x; // canvas pixels; -9999 marks a record that is free or not in use
    int32_t y;
    int32_t picture; // kit picture handle
};
static_assert(sizeof(DrawRecord) == 12);
static_assert(offsetof(DrawRecord, x) == 0 && offsetof(DrawRecord, y) == 4 &&
              offsetof(DrawRecord, picture) == 8);

constexpr int32_t DRAW_RECORD_UNUSED_X = -9999;

// Every picture of the game is drawn at its place with transparency.
inline void DrawRecordGraph(const DrawRecord& record) {
    DrawGraph(record.x, record.y, record.picture, TRUE);
}

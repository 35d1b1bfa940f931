// TODO: owner's header. Stand-in declarations of the shell, sound, menus and editor pieces
// that play uses, until their own headers are on main; each goes as soon as the real one
// lands, and this file with the last of them.
#pragma once

#include <cstdint>

// TODO: shell/draw_record.h
struct DrawRecord {
    int32_t x;
    int32_t y;
    int32_t picture;
};

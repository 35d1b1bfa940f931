// Stand-ins for other rooms' declarations that have not landed yet. Each block goes, and
// the owner's header is included instead, as soon as the owner's header is on main.
#pragma once

#include <cstdint>

// TODO: owner's header shell/scene.h
constexpr int32_t SCENE_TITLE = 30;
constexpr int32_t SCENE_PLAY = 50;
constexpr int32_t SCENE_EDITOR = 60;
constexpr int32_t SCENE_LOAD_FAILED = -1;
extern int32_t scene;
extern int32_t assets_loaded;

// TODO: owner's header shell/input.h
constexpr int32_t BUTTON_DECIDE = 0;
constexpr int32_t BUTTON_PUNCH = 1;
constexpr int32_t BUTTON_PAUSE = 2;
constexpr int32_t BUTTON_EDIT_BACK = 3;
struct InputState {
    int32_t pad_bits;
    int32_t dx;
    int32_t dy;
    int32_t diagonal;
    int32_t buttons[6];
};
extern InputState input;

// TODO: owner's header shell/glyphs.h
constexpr int32_t GLYPH_BLANK = 45;
constexpr int32_t GLYPH_CURSOR = 46;
extern int digit_sprites[11];
extern int digit_sprites_alt[11];
extern int glyph_sprites[64];
extern int glyph_sprites_hi[64];
int GetGlyph(int32_t index, int32_t second_set);

// TODO: owner's header shell/cursor.h
void MoveMenuCursor(int32_t slot, int32_t* cursor, int32_t* decided, int32_t columns,
                    int32_t rows, int32_t clamp_x, int32_t clamp_y, int32_t decide_se);
void MoveEditCursor(int32_t* cursor, int32_t columns, int32_t rows);

// TODO: owner's header shell/sound.h
constexpr int32_t SE_CURSOR = 0;
constexpr int32_t SE_DECIDE = 1;
constexpr int32_t SE_MAKE = 6;
constexpr int32_t SE_SPIKES = 17;
constexpr int32_t BGM_STAGE_1 = 1;
constexpr int32_t BGM_STOP = 99;
extern int32_t se_requests[20];
void PlayBgm(int32_t slot);

// TODO: owner's header shell/transition.h
void StartTransition(int32_t target);

// TODO: owner's header shell/draw_record.h
struct DrawRecord {
    int32_t x;
    int32_t y;
    int32_t picture;
};

// TODO: owner's header play/board.h
constexpr int32_t CELL_EMPTY = 0;
constexpr int32_t CELL_PLAYER = 1;
constexpr int32_t CELL_STONE = 2;
constexpr int32_t CELL_COVERED_STONE = 3;
constexpr int32_t CELL_WALL = 4;
constexpr int32_t CELL_ELEVATOR = 15;
constexpr int32_t BOARD_COLUMNS = 17;
constexpr int32_t BOARD_ROWS = 15;

// TODO: owner's header play/play_state.h
void StartStage(int32_t number, int32_t from_edit_map);

// TODO: owner's header menus/title.h
extern int32_t title_submenu;

// TODO: owner's header menus/config_menu.h
extern int button_key_pictures[6];

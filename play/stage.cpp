// Stage loading: a built-in layout or a user map into the board, with the stage's music,
// background tile and HUD numbers.
#include "play/stage.h"

#include "editor/edit_map.h"
#include "menus/config_menu.h"
#include "play/board.h"
#include "play/board_draw.h"
#include "shell/glyphs.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound.h"

int32_t stage_index;
int32_t playing_edit_map;
int32_t stage_bgm;
int32_t stage_bg_tile;

int32_t GetStageBgm(int32_t stage) {
    if (stage % 10 == 9) return BGM_WORLD_END;
    constexpr int32_t world_bgm[10] = {BGM_STAGE_1, BGM_STAGE_2,    BGM_STAGE_3, BGM_STAGE_4,
                                       BGM_STAGE_5, BGM_STAGE_2,    BGM_STAGE_3, BGM_STAGE_4,
                                       BGM_STAGE_5, BGM_FINAL_WORLD};
    return world_bgm[stage / 10];
}

// The cells of user map `slot`, row by row, with its tile and music set; null when the map
// does not read as valid.
static const uint8_t* ReadUserMapCells(int32_t slot) {
    ReadEditMap(slot);
    if (edit_map.mark != VALID_MARK) return nullptr;
    stage_bg_tile = edit_map.bg_tile;
    stage_bgm = edit_map.bgm_choice + 1;
    return edit_map.map_cells;
}

// Row-by-row source into the column-by-column staging buffer.
static void CopyIntoLayoutBuffer(const uint8_t* source) {
    for (int32_t r = 0; r < BOARD_ROWS; r++)
        for (int32_t c = 0; c < BOARD_COLUMNS; c++)
            layout_buffer[CellIndex(c, r)] = source[r * BOARD_COLUMNS + c];
}

// Ones and tens digit pictures of a number 1..10; the tens place is blank below 10.
static void SetHudNumber(DrawRecord& ones, DrawRecord& tens, int32_t number) {
    ones.picture = digit_sprites[number % 10];
    tens.picture = digit_sprites[number == 10 ? 1 : DIGIT_BLANK];
}

void LoadStage(int32_t number, int32_t from_edit_map) {
    hud_records[7].picture = button_key_pictures[BUTTON_PAUSE];

    if (from_edit_map == 0) {
        int32_t stage = number < 0 ? 0 : number > STAGE_COUNT - 1 ? STAGE_COUNT - 1 : number;
        const uint8_t* source = GetStageLayout(stage);
        stage_index = stage;
        stage_bgm = GetStageBgm(stage);
        CopyIntoLayoutBuffer(source);
        stage_bg_tile = stage / 10;
    } else {
        int32_t slot = number < 0 ? 0 : number > 14 ? 14 : number;
        const uint8_t* source = ReadUserMapCells(slot);
        if (source == nullptr) {
            source = fallback_layout;
            stage_bgm = BGM_STAGE_1;
            stage_bg_tile = 0;
            scene = SCENE_LOAD_FAILED;
        }
        stage_index = slot;
        CopyIntoLayoutBuffer(source);
    }
    // The tile indexes the tile pictures; whatever a file said, keep it on the sheet.
    if (stage_bg_tile < 0 || stage_bg_tile >= BG_TILE_COUNT) stage_bg_tile = 0;

    for (int32_t r = 0; r < BOARD_ROWS; r++) {
        for (int32_t c = 0; c < BOARD_COLUMNS; c++) {
            uint8_t& kind = layout_buffer[CellIndex(c, r)];
            if (IsBorderCell(c, r)) kind = CELL_WALL;
            if (kind > CELL_KIND_MAX) kind = CELL_ELEVATOR;
            SetCell(kind, c, r);
        }
    }

    hud_records[1].x = hud_records[0].x + 48;
    if (from_edit_map != 0) {
        hud_records[0].picture = stage_label_frames[1];
        playing_edit_map = 1;
        return;
    }
    hud_records[0].picture = stage_label_frames[0];
    playing_edit_map = 0;
    int32_t world = stage_index / 10 + 1;
    int32_t place = stage_index % 10 + 1;
    int32_t x1 = world == 10 ? 81 : 73;
    hud_records[1].x = x1;
    hud_records[2].x = x1 - 8;
    hud_records[3].x = x1 + 8;
    hud_records[4].x = place == 10 ? x1 + 24 : x1 + 16;
    hud_records[5].x = hud_records[4].x - 8;
    SetHudNumber(hud_records[1], hud_records[2], world);
    SetHudNumber(hud_records[4], hud_records[5], place);
}

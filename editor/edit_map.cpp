#include "editor/edit_map.h"

#include <cstdio>

#include "editor/edit_map_menu.h"
#include "play/board.h"
#include "shell/glyphs.h"
#include "shell/record_file.h"
#include "shell/scene.h"

EditMapRecord edit_map;

namespace {

constexpr int32_t MAX_MAP_STONES = 99;
constexpr int32_t BG_TILE_COUNT = 10;
constexpr int32_t BGM_CHOICE_COUNT = 6;
constexpr int32_t CLEAR_STATE_COUNT = 3;

int32_t ClampSlot(int32_t slot) {
    if (slot < 0) return 0;
    if (slot > EDIT_MAP_COUNT - 1) return EDIT_MAP_COUNT - 1;
    return slot;
}

bool InRange(int32_t value, int32_t count) {
    return value >= 0 && value < count;
}

// The limits every map the editor saves keeps. The menu, the editor and stage loading use
// these fields as indexes, so a file beyond them is refused where it enters.
bool HoldsEditorValues(const EditMapRecord& map) {
    if (!InRange(map.bg_tile, BG_TILE_COUNT)) return false;
    if (!InRange(map.bgm_choice, BGM_CHOICE_COUNT)) return false;
    if (!InRange(map.clear_state, CLEAR_STATE_COUNT)) return false;
    for (int32_t glyph : map.map_name) {
        if (!InRange(glyph, GLYPH_COUNT)) return false;
    }
    // The border loads as walls whatever it holds, so only the interior counts.
    int32_t starts = 0;
    int32_t stones = 0;
    for (int32_t row = 1; row < BOARD_ROWS - 1; ++row) {
        for (int32_t column = 1; column < BOARD_COLUMNS - 1; ++column) {
            uint8_t kind = map.map_cells[row * BOARD_COLUMNS + column];
            if (kind == CELL_PLAYER) ++starts;
            if (kind == CELL_STONE || kind == CELL_COVERED_STONE) ++stones;
        }
    }
    // The editor saves no map without a stone: such a map could never be cleared.
    return starts == 1 && stones >= 1 && stones <= MAX_MAP_STONES;
}

} // namespace

void GetEditMapPath(int32_t slot, char* path, size_t size) {
    std::snprintf(path, size, "edit_files/map_%02d.dat", static_cast<int>(ClampSlot(slot) + 1));
}

void ApplyDefaultMapName(int32_t name[EDIT_MAP_NAME_LENGTH]) {
    for (int32_t i = 1; i < EDIT_MAP_NAME_LENGTH; ++i) {
        if (name[i] != name[0]) return;
    }
    for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) name[i] = DEFAULT_MAP_NAME[i];
}

void ReadEditMap(int32_t slot) {
    edit_map.mark = EDIT_MAP_MARK_NO_FILE;
    edit_map.map_version = 0;
    char path[32];
    GetEditMapPath(slot, path, sizeof path);
    if (ReadRecordFile(path, &edit_map, sizeof edit_map) != 0) return;
    if (edit_map.map_version != EDIT_MAP_VERSION || edit_map.mark != VALID_MARK ||
        !HoldsEditorValues(edit_map)) {
        edit_map.mark = EDIT_MAP_MARK_INVALID;
    }
}

int32_t WriteEditMap(int32_t cleared, int32_t slot) {
    slot = ClampSlot(slot);
    // A play of the fallback layout leaves a stale or unreadable image here; writing it
    // would stamp another map (or garbage) into this slot.
    if (cleared != 0 && edit_map.mark != VALID_MARK) return -1;
    edit_map.map_version = EDIT_MAP_VERSION;
    edit_map.mark = VALID_MARK;
    if (cleared != 0) {
        edit_map.clear_state = edit_map.clear_state == 0 ? 1 : 2;
        SetMapRowClearMark(slot, edit_map.clear_state);
    } else {
        edit_map.clear_state = 0;
        ApplyDefaultMapName(edit_map.map_name);
    }
    char path[32];
    GetEditMapPath(slot, path, sizeof path);
    return WriteRecordFile(path, &edit_map, sizeof edit_map);
}

// The pause menu: undo, redo, restart or quit, one item shown at a time.
#include "play/pause_menu.h"

#include "kit/kit.h"
#include "play/play_state.h"
#include "play/undo.h"
#include "shell/cursor.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/transition.h"

int32_t pause_shown;
int32_t pause_cursor;
int32_t pause_decided;
int32_t pause_picture;
int32_t pause_box_colour;
int32_t pause_item_pictures[PAUSE_PICTURE_COUNT];

constexpr int32_t PAUSE_ITEM_X = 23;
constexpr int32_t PAUSE_ITEM_Y = 231;
// These two follow the four item pictures and replace undo or redo when the history has no step
// that way.
constexpr int32_t PICTURE_NO_UNDO = 4;
constexpr int32_t PICTURE_NO_REDO = 5;

// Pictures are loaded only while assets_loaded is not set, but the undo history is emptied on
// every successful call. Returns -1 when the sheet fails to load.
int32_t LoadPauseMenu() {
    if (!assets_loaded) {
        pause_box_colour = static_cast<int32_t>(GetColor(0, 0, 0));
        if (LoadDivGraph("game_files/graph/game/mes_game_002.png", PAUSE_PICTURE_COUNT, 1, 6, 120,
                         8, pause_item_pictures, FALSE) == -1)
            return -1;
    }
    ResetUndoHistory();
    return 0;
}

// Undo and redo can be called without opening the menu, which is how the direct keys work during
// play. An action not listed in the switch moves the cursor and carries out a decided item.
void UpdatePauseMenu(int32_t action) {
    switch (action) {
    case PAUSE_OPEN:
        pause_cursor = 0;
        pause_decided = 0;
        pause_shown = 1;
        // Opening returns before the navigation part, so the first picture has to be chosen here.
        pause_picture =
            pause_item_pictures[undo_position == undo_oldest ? PICTURE_NO_UNDO : PAUSE_UNDO];
        return;
    case PAUSE_DO_UNDO: UndoStep(); return;
    case PAUSE_DO_REDO: RedoStep(); return;
    case PAUSE_CLOSE: pause_shown = 0; return;
    default: break;
    }
    MoveMenuCursor(0, pause_cursor, pause_decided, 4, 1, 1, 1, 1);
    if (pause_decided) {
        switch (pause_cursor) {
        case PAUSE_UNDO: UndoStep(); break;
        case PAUSE_REDO: RedoStep(); break;
        case PAUSE_RESTART:
            PlayBgm(BGM_STOP);
            StartTransition(SCENE_PLAY);
            break;
        case PAUSE_QUIT: play_state = PLAY_QUIT; break;
        default: break;
        }
    }
    // Chosen after the decided item has run, so the picture fits the history position that an undo
    // or redo leaves behind.
    int32_t picture = pause_cursor;
    if (pause_cursor == PAUSE_UNDO && undo_position == undo_oldest) picture = PICTURE_NO_UNDO;
    if (pause_cursor == PAUSE_REDO && undo_position == 0) picture = PICTURE_NO_REDO;
    if (picture >= 0 && picture < PAUSE_PICTURE_COUNT) pause_picture = pause_item_pictures[picture];
}

void DrawPauseMenu() {
    if (pause_shown != 1) return;
    // In DxLib mode 1 is alpha blending, and 128 of 255 makes the box about half transparent.
    // Blending must be switched off again before the item is drawn.
    SetDrawBlendMode(1, 128);
    DrawBox(24, 10, 296, 230, static_cast<unsigned int>(pause_box_colour), TRUE);
    SetDrawBlendMode(0, 0);
    DrawGraph(PAUSE_ITEM_X, PAUSE_ITEM_Y, pause_picture, TRUE);
}

/*
 * Edits a separate copy of the map's name and hands it to the editor when the dialog closes.
 * UpdateNameEntry either reads the keyboard, where DecideKey changes entered_name and
 * entered_length, or counts off the closing delay, after which ApplyEnteredName copies the name
 * into the map. entered_length is both the next slot to fill and the index of the length picture,
 * so it must stay within 0..8. LoadNameEntry copies shared glyph pictures, so those must be loaded
 * before it runs.
 */
#include "editor/name_entry.h"

#include "editor/editor.h"
#include "shell/cursor.h"
#include "shell/glyphs.h"
#include "shell/scene.h"

int32_t entered_name[EDIT_MAP_NAME_LENGTH];
int32_t entered_length;
int32_t name_key;
int32_t name_key_decided;
int32_t name_entry_open;
int32_t name_entry_closing;
int32_t name_entry_timer;
DrawRecord name_entry_records[NAME_ENTRY_RECORD_COUNT];
DrawRecord name_key_records[NAME_KEY_COUNT];
DrawRecord name_glyph_records[EDIT_MAP_NAME_LENGTH];
int32_t name_length_pictures[EDIT_MAP_NAME_LENGTH + 1];

namespace {

constexpr int32_t BLANK_KEY_GLYPH = 60;
constexpr int32_t DELETE_KEY_GLYPH = 61;
constexpr int32_t END_KEY_GLYPH = 62;

// Keys 0..45 show the first glyph set while the name has room, the second once it is full.
void ShowKeySet(int32_t second_set) {
    // Each of these keys shows the glyph of its own number; the blank key has a separate picture.
    // Delete and End are left out, since both still work when the name is full.
    for (int32_t key = 0; key < KEY_BLANK; ++key)
        name_key_records[key].picture = GetGlyph(key, second_set);
    name_key_records[KEY_BLANK].picture = GetGlyph(BLANK_KEY_GLYPH, second_set);
}

void PlaceCursorMark() {
    // The mark stands 8 pixels left of its key: key 47 is column 11, row 3, so the mark lies at
    // 236, 140.
    name_entry_records[NAME_ENTRY_CURSOR].x = 60 + 16 * (name_key % NAME_KEY_COLUMNS);
    name_entry_records[NAME_ENTRY_CURSOR].y = 116 + 8 * (name_key / NAME_KEY_COLUMNS);
}

void ShowName() {
    name_entry_records[NAME_ENTRY_LENGTH].picture = name_length_pictures[entered_length];
    for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) {
        name_glyph_records[i].picture = GetGlyph(entered_name[i], 0);
    }
}

void DecideKey() {
    if (name_key == KEY_DELETE) {
        // Shortening a full name makes room again, so the first glyph set returns. From length 3,
        // the length becomes 2 and slot 2 is blanked; at length 0, slot 0 is just blanked again.
        if (entered_length == EDIT_MAP_NAME_LENGTH) ShowKeySet(0);
        if (entered_length > 0) --entered_length;
        entered_name[entered_length] = GLYPH_BLANK;
    } else if (name_key == KEY_END) {
        ApplyDefaultMapName(entered_name);
        // A finished name counts as full whatever was typed, the same state SetNameEntryName gives
        // a loaded name.
        entered_length = EDIT_MAP_NAME_LENGTH;
        name_entry_closing = 1;
        name_entry_open = 1;
    } else if (entered_length < EDIT_MAP_NAME_LENGTH) {
        // The key number is itself the glyph number, except for the blank key. A full name never
        // gets here, so the write stays inside the array.
        entered_name[entered_length] = name_key == KEY_BLANK ? GLYPH_BLANK : name_key;
        ++entered_length;
        if (entered_length == EDIT_MAP_NAME_LENGTH) {
            ShowKeySet(1);
            name_key = KEY_END;
        }
    }
}

} // namespace

void UpdateNameEntryInput() {
    MoveMenuCursor(0, name_key, name_key_decided, NAME_KEY_COLUMNS, NAME_KEY_ROWS, 0, 0, 1);
    // Comes before the mark is placed, so the jump to End after the eighth glyph shows in the same
    // frame.
    if (name_key_decided == 1) DecideKey();
    PlaceCursorMark();
    ShowName();
}

int32_t UpdateNameEntry() {
    // The frame that ends the entry takes no closing step: the dialog then shows for that
    // frame and the 29 after it, and closes in the 30th.
    if (name_entry_closing == 0) {
        UpdateNameEntryInput();
    } else {
        // Wraps to 0 on the 30th step, which both ends the delay and leaves the timer ready for
        // the next closing.
        name_entry_timer = (name_entry_timer + 1) % NAME_ENTRY_CLOSING_FRAMES;
        if (name_entry_timer == 0) {
            ApplyEnteredName();
            name_entry_closing = 0;
            // Input was not read during the delay, so the decision that ended the entry would
            // otherwise still be set.
            name_key_decided = 0;
            entered_length = EDIT_MAP_NAME_LENGTH;
            name_key = KEY_END;
            PlaceCursorMark();
            ShowKeySet(1);
            name_entry_open = 0;
            return 0;
        }
    }
    return name_entry_open == 1 ? 2 : 0;
}

void SetNameEntryName(const int32_t name[EDIT_MAP_NAME_LENGTH]) {
    for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) entered_name[i] = name[i];
    // Blanks at the end count as typed glyphs, so a loaded name must be shortened with Delete
    // before it takes new ones.
    entered_length = EDIT_MAP_NAME_LENGTH;
    ShowName();
    name_key = KEY_END;
    PlaceCursorMark();
    ShowKeySet(1);
}

void ResetNameEntry() {
    name_entry_closing = 0;
    name_key = 0;
    name_key_decided = 0;
    PlaceCursorMark();
    name_entry_timer = 0;
    name_entry_open = 0;
    entered_length = 0;
    for (int32_t& glyph : entered_name) glyph = GLYPH_BLANK;
    ShowName();
    ShowKeySet(0);
}

void DrawNameEntry() {
    if (name_entry_open != 1) return;
    for (const DrawRecord& record : name_entry_records) DrawRecordGraph(record);
    for (const DrawRecord& record : name_key_records) DrawRecordGraph(record);
    for (const DrawRecord& record : name_glyph_records) DrawRecordGraph(record);
}

int32_t LoadNameEntry() {
    ResetNameEntry();
    if (assets_loaded == 0) {
        name_entry_records[NAME_ENTRY_DIALOG].x = 44;
        name_entry_records[NAME_ENTRY_DIALOG].y = 80;
        name_entry_records[NAME_ENTRY_LENGTH].x = 172;
        name_entry_records[NAME_ENTRY_LENGTH].y = 100;
        int32_t dialog = LoadGraph("game_files/graph/edit/mes_name_001.png");
        if (dialog == -1) return -1;
        name_entry_records[NAME_ENTRY_DIALOG].picture = dialog;
        name_entry_records[NAME_ENTRY_CURSOR].picture = glyph_sprites[GLYPH_CURSOR];
        if (LoadDivGraph("game_files/graph/edit/mes_name_002.png", 9, 1, 9, 64, 8,
                         name_length_pictures) == -1) {
            return -1;
        }
        // On a first load, ResetNameEntry copied this handle before the sheet was read, so the
        // record is given the loaded one here.
        name_entry_records[NAME_ENTRY_LENGTH].picture = name_length_pictures[0];
        for (int32_t key = 0; key < NAME_KEY_COUNT; ++key) {
            name_key_records[key].x = 68 + 16 * (key % NAME_KEY_COLUMNS);
            name_key_records[key].y = 116 + 8 * (key / NAME_KEY_COLUMNS);
        }
        // ShowKeySet does not cover these two keys, so their pictures are set here.
        name_key_records[KEY_DELETE].picture = glyph_sprites[DELETE_KEY_GLYPH];
        name_key_records[KEY_END].picture = glyph_sprites[END_KEY_GLYPH];
        for (int32_t i = 0; i < EDIT_MAP_NAME_LENGTH; ++i) {
            name_glyph_records[i].x = 172 + 8 * i;
            name_glyph_records[i].y = 92;
        }
    }
    return 0;
}

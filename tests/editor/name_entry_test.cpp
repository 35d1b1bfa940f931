/*
 * Feeds the name dialog one input frame at a time, then checks the name, the cursor and the
 * pictures. A decided glyph goes into entered_name at entered_length; the end key pads or replaces
 * the name and starts a closing countdown, after which the editor copies the name into edit_map.
 * The dialog's state is global, so a test that enters several names calls ResetNameEntry and sets
 * name_entry_open again between them.
 */
#include "tests/editor/editor_fixture.h"

#include <vector>

namespace {

class NameEntryTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        name_entry_open = 1;
    }
    int32_t Frame(const Held& held = {}) {
        SetInput(held);
        return UpdateNameEntry();
    }
    // Puts the cursor on a key and decides it.
    void Press(int32_t key) {
        name_key = key;
        // The frame without input releases the decide key, so the next one counts as a new press.
        // Sounds are cleared in between so that the count of 1 belongs to this decision.
        Frame({});
        ClearSoundRequests();
        Frame({.decide = 1});
        EXPECT_EQ(se_requests[SE_DECIDE], 1);
    }
    std::vector<int32_t> Name() const {
        return {entered_name, entered_name + EDIT_MAP_NAME_LENGTH};
    }
};

TEST_F(NameEntryTest, EightGlyphsFillTheNameAndLandOnEnd) {
    // Presses keys 0, 2, 4 up to 12 and then the blank key, which stores 45. The length picture is
    // checked before the press, so picture i belongs to a name of i glyphs.
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(name_entry_records[NAME_ENTRY_LENGTH].picture, name_length_pictures[i]);
        EXPECT_EQ(name_key_records[0].picture, FAKE_GLYPH);
        Press(i == 7 ? KEY_BLANK : 2 * i);
        EXPECT_EQ(entered_length, i + 1);
    }
    EXPECT_EQ(Name(), (std::vector<int32_t>{0, 2, 4, 6, 8, 10, 12, 45}));
    EXPECT_EQ(name_key, KEY_END);
    EXPECT_EQ(name_entry_records[NAME_ENTRY_CURSOR].x, 236);
    EXPECT_EQ(name_entry_records[NAME_ENTRY_CURSOR].y, 140);
    // Filling the eighth position switches the keys to the second picture set; the glyphs of the
    // name stay with the first.
    EXPECT_EQ(name_key_records[0].picture, FAKE_GLYPH_HI);
    EXPECT_EQ(name_key_records[KEY_BLANK].picture, FAKE_GLYPH_HI + 60);
    EXPECT_EQ(name_glyph_records[1].picture, FAKE_GLYPH + 2);

    Press(5); // a full name takes no more, only the sound
    EXPECT_EQ(entered_length, 8);
    EXPECT_EQ(entered_name[7], 45);
}

TEST_F(NameEntryTest, DeleteOnAFullNameReturnsToTheFirstSet) {
    for (int32_t i = 0; i < 8; ++i) Press(3);
    Press(KEY_DELETE);
    EXPECT_EQ(entered_length, 7);
    EXPECT_EQ(entered_name[7], GLYPH_BLANK);
    EXPECT_EQ(name_key, KEY_DELETE);
    EXPECT_EQ(name_key_records[3].picture, FAKE_GLYPH + 3);

    ResetNameEntry();
    name_entry_open = 1;
    Press(KEY_DELETE); // an empty name only blanks position 0 again
    EXPECT_EQ(entered_length, 0);
    EXPECT_EQ(entered_name[0], GLYPH_BLANK);
}

TEST_F(NameEntryTest, EndAppliesTheDefaultNameRule) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        std::vector<int32_t> result;
    };
    // The default name replaces one made of eight blanks or eight zeros. A lone 0 survives because
    // the other seven positions are blanks.
    const Case cases[] = {
        {"empty", {}, {13, 0, 13, 0, 18, 7, 8, 45}},
        {"eight blanks", {45, 45, 45, 45, 45, 45, 45, 45}, {13, 0, 13, 0, 18, 7, 8, 45}},
        {"eight A", {0, 0, 0, 0, 0, 0, 0, 0}, {13, 0, 13, 0, 18, 7, 8, 45}},
        {"A alone", {0}, {0, 45, 45, 45, 45, 45, 45, 45}},
        {"three glyphs", {1, 2, 3}, {1, 2, 3, 45, 45, 45, 45, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetNameEntry();
        name_entry_open = 1;
        for (int32_t key : c.keys) Press(key);
        Press(KEY_END);
        EXPECT_EQ(Name(), c.result);
        EXPECT_EQ(entered_length, 8);
        EXPECT_EQ(name_entry_closing, 1);
    }
}

TEST_F(NameEntryTest, CursorWrapsBothWays) {
    struct Case {
        int32_t from;
        Held held;
        int32_t to;
    };
    // The keys form 4 rows of 12, and a step off one side comes back on the other within the same
    // row or column: left from 0 gives 11, up from 0 gives 36.
    const Case cases[] = {
        {0, {.dx = -1}, 11}, {0, {.dy = -1}, 36}, {47, {.dx = 1}, 36},
        {47, {.dy = 1}, 11}, {5, {.dx = 1}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        name_key = c.from;
        Frame({});
        Frame(c.held);
        EXPECT_EQ(name_key, c.to);
    }
}

TEST_F(NameEntryTest, ClosesThirtyFramesAfterEnd) {
    OpenNewMapAndPaint();
    EditorFrame({.back = 1});
    editor_menu_item = EDITOR_MENU_NAME;
    EditorDecide();
    ASSERT_EQ(editor_mode, EDITOR_NAME);
    ASSERT_EQ(name_entry_open, 1);
    name_key = 7; // H
    EditorFrame({});
    EditorFrame({.decide = 1});
    name_key = KEY_END;
    EditorFrame({});
    EditorFrame({.decide = 1}); // the deciding frame
    for (int32_t after = 1; after <= 29; ++after) {
        EditorFrame({.dx = 1}); // no input is taken while closing
        ASSERT_EQ(editor_mode, EDITOR_NAME) << after;
        ASSERT_EQ(name_entry_open, 1);
        ASSERT_EQ(map_changed, 0);
    }
    EXPECT_EQ(name_key, KEY_END);
    EXPECT_EQ(name_key_records[0].picture, FAKE_GLYPH); // an early end keeps the first set
    // The thirtieth frame after the decision closes the dialog; not until then does the name reach
    // edit_map and mark the map as changed.
    EditorFrame({});
    EXPECT_EQ(editor_mode, EDITOR_MENU);
    EXPECT_EQ(name_entry_open, 0);
    EXPECT_EQ(map_changed, 1);
    EXPECT_EQ(edit_map.map_name[0], 7);
    EXPECT_EQ(edit_map.map_name[1], GLYPH_BLANK);
    EXPECT_EQ(name_key_records[0].picture, FAKE_GLYPH_HI);

    // Reopened, the dialog shows that name as full; confirming it changes nothing.
    map_changed = 0;
    editor_menu_item = EDITOR_MENU_NAME;
    EditorDecide();
    // The stored blanks count as entered positions, so the length is 8 although one glyph was
    // typed.
    EXPECT_EQ(entered_length, 8);
    EXPECT_EQ(name_key, KEY_END);
    EditorFrame({});
    EditorFrame({.decide = 1});
    for (int32_t i = 0; i < 30; ++i) EditorFrame({});
    EXPECT_EQ(editor_mode, EDITOR_MENU);
    EXPECT_EQ(map_changed, 0);
}

} // namespace

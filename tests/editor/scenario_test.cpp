// The road of a user map through the real frame loop: unlocked maps, a map painted, named,
// saved, played and cleared, and a hostile map file that cannot be played.
#include "tests/editor/editor_fixture.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "kit/headless.h"
#include "menus/progress.h"
#include "menus/title.h"
#include "play/board.h"
#include "play/play_state.h"

namespace {

// One step of the player: wait until `ready`, then hold `keys` for `frames` frames and let
// go for two.
struct Step {
    const char* name;
    // Asked once a frame while the player is neither holding keys nor in the gap; the step starts
    // on the first frame it returns true.
    std::function<bool()> ready;
    std::vector<int> keys;
    // Must be at least 1. With 0 no release and no gap would follow, and the step would start over
    // each frame until a limit stops it.
    int frames;
    std::function<void()> act = nullptr; // done as the step starts
};

// Script and progress of one run, kept between calls of PlayerHook. A step waits (held_for and gap
// both 0), holds its keys, then passes the gap. With frames = 1 the keys go down in call n and up
// in n + 1, the gap ends in n + 3, and the next step is asked in n + 4.
struct Player {
    std::vector<Step> steps;
    size_t index = 0;
    int held_for = 0;
    int gap = 0;
    int frames = 0;
    int step_frames = 0;
    const char* stuck = nullptr; // the step that never became ready
    bool saw_clear = false;      // play reached its stage clear
};

constexpr int FRAME_LIMIT = 6000;
// Has to exceed the longest hold in a script, 400 frames here, plus the wait before it.
constexpr int STEP_LIMIT = 900;

void SetKeys(const std::vector<int>& keys, bool down) {
    for (int key : keys) HeadlessSetKey(key, down);
}

void PlayerHook(void* user) {
    Player& p = *static_cast<Player*>(user);
    ++p.frames;
    // Looked at before any return, because the clear can pass while a step is still holding its
    // keys or waiting.
    if (scene == SCENE_PLAY && play_state == PLAY_CLEAR) p.saw_clear = true;
    if (p.index >= p.steps.size()) {
        HeadlessPressClose();
        return;
    }
    Step& step = p.steps[p.index];
    // Tested before the key handling, so a run that hangs with keys down is stopped too.
    if (p.frames > FRAME_LIMIT || p.step_frames > STEP_LIMIT) {
        p.stuck = step.name;
        HeadlessRequestQuit();
        return;
    }
    ++p.step_frames;
    if (p.held_for > 0) {
        if (--p.held_for == 0) {
            SetKeys(step.keys, false);
            p.gap = 2;
        }
        return;
    }
    if (p.gap > 0) {
        // The gap lets the game see the keys up, so the same key counts as a new press in the next
        // step, as with the repeated KIT_KEY_RIGHT taps towards leaving.
        if (--p.gap == 0) {
            ++p.index;
            p.step_frames = 0;
        }
        return;
    }
    if (!step.ready()) return;
    // Runs before the keys go down, so what it changes is in place when the game sees the press.
    if (step.act) step.act();
    SetKeys(step.keys, true);
    p.held_for = step.frames;
}

bool Any() {
    return true;
}

Step Press(const char* name, int key, std::function<bool()> ready = Any) {
    return {name, std::move(ready), {key}, 1};
}

class UserMapRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game only starts with its pictures, music and effects all in place.
        std::string game_files = std::string(BuiltGameDir()) + "/game_files/";
        for (const char* folder : {"graph/edit", "bgm", "sound"}) {
            std::error_code error;
            // is_empty returns false on an error such as a missing folder, so the error code has
            // to be tested as well, after the call that sets it.
            if (std::filesystem::is_empty(game_files + folder, error) || error) {
                GTEST_SKIP() << "no generated game_files/" << folder;
            }
        }
        ProgressRecord unlocked{};
        unlocked.stage_unlocked[0] = 1;
        unlocked.stage_cleared[9] = 1;
        unlocked.cleared_count = 1;
        unlocked.edit_maps_unlocked = 1;
        unlocked.mark = VALID_MARK;
        dir.write("save_files/save.dat",
                  std::string(reinterpret_cast<const char*>(&unlocked), sizeof unlocked));
        // Valid apart from its clear_state of 7, which is enough to make slot 1 read as
        // SLOT_INVALID.
        EditMapRecord hostile = MakeValidMap();
        hostile.clear_state = 7;
        dir.write(MapFile(1), Bytes(hostile));
        HeadlessReset();
        // An earlier test may have left this at 1, and then the editor's loads would load nothing.
        assets_loaded = 0;
    }

    void Run(Player& player) {
        // WinMain runs the whole game and returns once the hook ends it, so the hook has to be set
        // first. It is removed afterwards because it points at the caller's player.
        HeadlessSetFrameHook(PlayerHook, &player);
        char name[] = "vitralune";
        WinMain(nullptr, nullptr, name, 0);
        HeadlessSetFrameHook(nullptr, nullptr);
        ASSERT_EQ(player.stuck, nullptr) << "stuck at: " << player.stuck;
        ASSERT_EQ(player.index, player.steps.size())
            << "the game ended at: " << player.steps[player.index].name << ", scene " << scene;
    }

    TempGameDir dir;
};

TEST_F(UserMapRoad, PaintNameSavePlayAndClear) {
    // The inner lambda copies mode, since it is called after in_editor has returned.
    auto in_editor = [](int32_t mode) {
        return [mode] { return scene == SCENE_EDITOR && editor_mode == mode; };
    };
    Player player;
    // The long hold on down uses key repeat to reach board_cursor 180, which is column 1, row 13.
    // The start goes there and the stone one cell to its right, so a short walk right in play is
    // enough to clear the map.
    player.steps = {
        Press("title", KIT_KEY_DOWN, [] { return scene == SCENE_TITLE && title_submenu == 0; }),
        Press("open the user maps", KIT_KEY_Z, [] { return title_item == 1; }),
        // The hostile slot is shown unavailable and a decision on it does nothing.
        Press("down to the hostile slot", KIT_KEY_DOWN,
              [] { return title_submenu == 1 && map_slots_scanned == 1; }),
        Press("try to play it", KIT_KEY_Z,
              [] { return map_menu_row == 1 && map_slot_status[1] == SLOT_INVALID; }),
        Press("back up", KIT_KEY_UP, [] { return scene == SCENE_TITLE; }),
        Press("edit mode", KIT_KEY_RIGHT, [] { return map_menu_row == 0; }),
        Press("edit slot 1", KIT_KEY_Z, [] { return map_menu_mode == MAP_MENU_EDIT; }),
        Press("paint", KIT_KEY_Z, in_editor(EDITOR_MENU)),
        Press("palette", KIT_KEY_C, in_editor(EDITOR_PAINT)),
        Press("to the start", KIT_KEY_RIGHT, in_editor(EDITOR_PALETTE)),
        Press("take the start", KIT_KEY_Z, [] { return palette_cursor == 1; }),
        {"down to the floor", in_editor(EDITOR_PAINT), {KIT_KEY_DOWN}, 60},
        Press("paint the start", KIT_KEY_Z, [] { return board_cursor == 12 * 15; }),
        Press("palette", KIT_KEY_C),
        Press("to the stone", KIT_KEY_RIGHT, in_editor(EDITOR_PALETTE)),
        Press("take the stone", KIT_KEY_Z, [] { return palette_cursor == 2; }),
        Press("right", KIT_KEY_RIGHT, in_editor(EDITOR_PAINT)),
        Press("paint the stone", KIT_KEY_Z),
        Press("menu", KIT_KEY_A, [] { return stone_count == 1 && start_placed == 1; }),
        Press("to save", KIT_KEY_RIGHT, in_editor(EDITOR_MENU)),
        Press("to name", KIT_KEY_RIGHT),
        Press("name", KIT_KEY_Z, [] { return editor_menu_item == EDITOR_MENU_NAME; }),
        Press("type A", KIT_KEY_Z, in_editor(EDITOR_NAME)),
        Press("left to 11", KIT_KEY_LEFT, [] { return entered_length == 1; }),
        Press("up to END", KIT_KEY_UP),
        Press("end", KIT_KEY_Z, [] { return name_key == KEY_END; }),
        Press("to save", KIT_KEY_LEFT, in_editor(EDITOR_MENU)),
        Press("save", KIT_KEY_Z, [] { return editor_menu_item == EDITOR_MENU_SAVE; }),
        Press("to music", KIT_KEY_RIGHT, [] { return map_changed == 0; }),
        Press("to leave", KIT_KEY_RIGHT),
        Press("to leave", KIT_KEY_RIGHT),
        Press("leave", KIT_KEY_Z, [] { return editor_menu_item == EDITOR_MENU_LEAVE; }),
        Press("play mode", KIT_KEY_LEFT,
              [] { return scene == SCENE_TITLE && map_slots_scanned == 1; }),
        Press("play slot 1", KIT_KEY_Z, [] { return map_menu_mode == MAP_MENU_PLAY; }),
        {"walk to the stone",
         [] { return scene == SCENE_PLAY && play_state == PLAY_IDLE; },
         {KIT_KEY_RIGHT},
         4},
        {"back in the menu", [] { return scene == SCENE_TITLE; }, {}, 1},
    };
    Run(player);
    EXPECT_TRUE(player.saw_clear);

    // Read back after the game has ended, so it shows both the editor's save and the clear_state
    // of 1 that the clear in play added.
    EditMapRecord saved = ReadMapFile(dir, 0);
    EXPECT_EQ(saved.mark, VALID_MARK);
    EXPECT_EQ(saved.clear_state, 1);
    const int32_t name[8] = {0, 45, 45, 45, 45, 45, 45, 45};
    EXPECT_EQ(0, std::memcmp(saved.map_name, name, sizeof name));
    // The file stores rows of 17 cells, unlike the column-first editor grid: row 13, column 1 is
    // cell 222.
    EXPECT_EQ(saved.map_cells[13 * 17 + 1], CELL_PLAYER);
    EXPECT_EQ(saved.map_cells[13 * 17 + 2], CELL_STONE);
    EXPECT_EQ(map_slot_status[0], SLOT_VALID);
    EXPECT_EQ(map_row_records[0][MAP_ROW_CLEAR].picture, clear_mark_pictures[1]);
    EXPECT_EQ(map_row_records[1][MAP_ROW_LABEL].picture, map_label_pictures[1]);
    EXPECT_EQ(ReadMapFile(dir, 1).clear_state, 7); // the hostile file is left as it was
}

TEST_F(UserMapRoad, AMapThatStopsReadingAsValidPlaysTheFallbackAndItsClearWritesNothing) {
    dir.write(MapFile(0), Bytes(MakeValidMap()));
    // These bytes are swapped in after the menu has read slot 0 as valid, so the decision to play
    // is still accepted and it is the stage load that meets the bad mark.
    EditMapRecord broken = MakeValidMap();
    broken.mark = 98;
    const std::string broken_bytes = Bytes(broken);
    Player player;
    player.steps = {
        Press("title", KIT_KEY_DOWN, [] { return scene == SCENE_TITLE && title_submenu == 0; }),
        Press("open the user maps", KIT_KEY_Z, [] { return title_item == 1; }),
        {"the file changes, then play it",
         [] { return title_submenu == 1 && map_slot_status[0] == SLOT_VALID; },
         {KIT_KEY_Z},
         1,
         [&] { dir.write(MapFile(0), broken_bytes); }},
        {"walk along the stones",
         [] { return scene == SCENE_PLAY && play_state == PLAY_IDLE; },
         {KIT_KEY_RIGHT},
         400},
        {"back in the menu", [] { return scene == SCENE_TITLE && map_slots_scanned == 1; }, {}, 1},
    };
    Run(player);
    EXPECT_TRUE(player.saw_clear);
    // Comparing the whole file shows that the clear of the fallback stamped nothing into it; the
    // scan on returning to the title then finds the slot invalid.
    EXPECT_EQ(dir.read(MapFile(0)), broken_bytes);
    EXPECT_EQ(map_slot_status[0], SLOT_INVALID);
}

} // namespace

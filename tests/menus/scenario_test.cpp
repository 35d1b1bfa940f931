// The road of built-in stages through the real frame loop: a first clear saved at once and
// back in the level select; the last stage to the ending and back; the configuration menu
// saved and the game left by the title's exit item.
#include "menus/config.h"
#include "menus/config_menu.h"
#include "menus/ending.h"
#include "menus/level_select.h"
#include "menus/progress.h"
#include "menus/title.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "shell/scene.h"
#include "shell/screen_record.h"
#include "shell/sound.h"
#include "play/play_state.h"
#include "tests/stages/stage_script.h"
#include "tests/stages/stage_solutions.h"
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// One step of the player: wait until `ready`, hold `keys` for `frames` frames (or until
// `until` holds), let go for two. `watch` runs after every frame of the whole run.
struct Step {
    // Player::stuck keeps this bare pointer when the step times out, so the text must outlive the
    // run, as the string literals used here do.
    const char* name;
    std::function<bool()> ready;
    std::vector<int> keys;
    // At least 1: with 0 PlayerHook would set the keys down again in every ready frame and never
    // reach the release, until STEP_LIMIT ended the run.
    int frames;
    // Asked in each frame of the hold but the last, when the keys are let go anyway; the default
    // never cuts a hold short.
    std::function<bool()> until = [] { return false; };
};

// The script of one run and how far it has come, handed to PlayerHook by pointer and changed there
// frame by frame. A step waits, holds, then rests: held_for and gap are both 0 while it waits, and
// no more than one of them is above 0 at a time.
struct Player {
    std::vector<Step> steps;
    std::function<void()> watch = [] {};
    size_t index = 0;
    int held_for = 0;
    int gap = 0;
    int frames = 0;
    // Counts the wait, the hold and the gap together and goes back to 0 when the next step begins.
    int step_frames = 0;
    const char* stuck = nullptr;
};

// Both limits end a script that waits for a screen that never comes, so the test fails with the
// step's name instead of hanging. STEP_LIMIT has to stay above the longest hold, 620 frames in the
// ending, plus the wait before it.
constexpr int FRAME_LIMIT = 8000;
constexpr int STEP_LIMIT = 1500;

void SetKeys(const std::vector<int>& keys, bool down) {
    for (int key : keys) HeadlessSetKey(key, down);
}

// Moves the script on by one frame. A one-frame press goes down in call n and up in call n + 1,
// the gap takes n + 2 and n + 3, and the next step's `ready` is first asked in n + 4.
void PlayerHook(void* user) {
    Player& p = *static_cast<Player*>(user);
    ++p.frames;
    p.watch();
    // Comes before the limits, so a finished script is not reported as stuck while the game
    // closes.
    if (p.index >= p.steps.size()) {
        HeadlessPressClose();
        return;
    }
    Step& step = p.steps[p.index];
    if (p.frames > FRAME_LIMIT || ++p.step_frames > STEP_LIMIT) {
        p.stuck = step.name;
        HeadlessRequestQuit();
        return;
    }
    if (p.held_for > 0) {
        // The countdown comes first, so a hold ends after `frames` even if `until` never holds.
        // Setting held_for to 0 makes an early release end the same way.
        if (--p.held_for == 0 || step.until()) {
            p.held_for = 0;
            SetKeys(step.keys, false);
            p.gap = 2;
        }
        return;
    }
    if (p.gap > 0) {
        if (--p.gap == 0) {
            ++p.index;
            p.step_frames = 0;
        }
        return;
    }
    // Asked once in each waiting frame and not again after it has held, so a `ready` may also take
    // a snapshot at that moment.
    if (!step.ready()) return;
    SetKeys(step.keys, true);
    p.held_for = step.frames;
}

bool Any() {
    return true;
}

// Taps one key for one frame. `ready` should name the state the step before leads to; with the
// default the tap relies on the gap alone.
Step Press(const char* name, int key, std::function<bool()> ready = Any) {
    return {name, std::move(ready), {key}, 1};
}

bool InTitleMenu() {
    return scene == SCENE_TITLE && title_submenu == 0;
}
// The first title frame finds the decide latch still set from the load phase, so a decide
// pressed in it would not count: a frame with nothing held comes first.
Step ReachTitle() {
    return {"reach the title", InTitleMenu, {}, 1};
}
// The configuration also opens with title_submenu at 1, so the item is needed to tell the two
// apart.
bool InLevelSelect() {
    return scene == SCENE_TITLE && title_submenu == 1 && title_item == TITLE_ITEM_LEVEL_SELECT;
}

// A stage's recorded way (see tests/stages/stage_moves.h) as steps, each move given once
// play waits for input again; a chip run aims, steps the cursor and confirms.
std::vector<Step> SolutionSteps(int32_t stage) {
    auto resting = [] { return scene == SCENE_PLAY && play_state == PLAY_IDLE; };
    auto aiming = [] { return play_state == PLAY_AIM; };
    std::vector<Step> steps;
    // The steps are built before the game runs, so the facing cannot be read from the character;
    // it is followed through the moves instead, each L or R setting it.
    int32_t facing = StartFacing(stage);
    for (const char* m = stage_solutions[stage]; *m != 0; m++) {
        // The named moves go on to the next character with `continue`; a chip run leaves by
        // `default` and reaches the aiming steps below.
        switch (*m) {
        case 'L':
            facing = -1;
            steps.push_back(Press("left", KIT_KEY_LEFT, resting));
            continue;
        case 'R':
            facing = 1;
            steps.push_back(Press("right", KIT_KEY_RIGHT, resting));
            continue;
        case 'U': steps.push_back(Press("up", KIT_KEY_UP, resting)); continue;
        case 'D': steps.push_back(Press("down", KIT_KEY_DOWN, resting)); continue;
        case 'P': steps.push_back(Press("punch", KIT_KEY_X, resting)); continue;
        default: break;
        }
        steps.push_back(Press("aim", KIT_KEY_Z, resting));
        // Aiming already covers the first cell, so a run of n takes n - 1 taps towards the facing
        // side: length 3 facing left gives Z, left, left, Z.
        for (int32_t i = 1; i < ChipRunLength(*m); i++)
            steps.push_back(Press("lengthen", facing > 0 ? KIT_KEY_RIGHT : KIT_KEY_LEFT, aiming));
        steps.push_back(Press("make", KIT_KEY_Z, aiming));
    }
    return steps;
}

// A file of any other size gives an all-zero record, so the checks on the mark and the counts fail
// rather than compare half-read fields.
ProgressRecord ProgressFile(const TempGameDir& dir) {
    ProgressRecord record{};
    std::string bytes = dir.read("save_files/save.dat");
    if (bytes.size() == sizeof record) std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

class StageRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        // One title picture stands for the whole generated set. The skip returns from here at once
        // and the test body does not run.
        if (!std::filesystem::exists(std::string(BuiltGameDir()) +
                                     "/game_files/graph/menu/mes_title_001.png"))
            GTEST_SKIP() << "no generated game_files";
        HeadlessReset();
        // Each test enters WinMain anew, possibly in the same process, so the value a former run
        // left must not carry over.
        assets_loaded = 0;
    }
    void TearDown() override { HeadlessReset(); }

    void WriteProgress(const ProgressRecord& record) {
        dir.write("save_files/save.dat",
                  std::string(reinterpret_cast<const char*>(&record), sizeof record));
    }

    // Plays the whole game under the script. The hook points at the test's local Player, so it is
    // taken off before returning. `index` reaches the end only after the last step's gap, so this
    // suits scripts that finish before the game does.
    int Run(Player& player) {
        HeadlessSetFrameHook(PlayerHook, &player);
        char name[] = "vitralune";
        int result = WinMain(nullptr, nullptr, name, 0);
        HeadlessSetFrameHook(nullptr, nullptr);
        EXPECT_EQ(player.stuck, nullptr) << "stuck at: " << player.stuck;
        EXPECT_EQ(player.index, player.steps.size()) << "the game ended early, scene " << scene;
        return result;
    }

    TempGameDir dir;
};

TEST_F(StageRoad, FirstClearIsSavedAtOnceAndTheLevelSelectComesBack) {
    // Only stage 0 is cleared and stages 0 to 8 are open: clearing stage 1 must raise the count
    // from 1 to 2 and leave stage 9 closed.
    ProgressRecord start{};
    start.cleared_count = 1;
    start.stage_cleared[0] = 1;
    for (int32_t s = 0; s <= 8; s++) start.stage_unlocked[s] = 1;
    start.mark = VALID_MARK;
    WriteProgress(start);

    ProgressRecord saved_before_exit{};
    Player player;
    player.steps = {
        ReachTitle(),
        Press("open the level select", KIT_KEY_Z, InTitleMenu),
        Press("to stage 1", KIT_KEY_RIGHT, InLevelSelect),
        Press("play it", KIT_KEY_Z, [] { return selected_stage == 1; }),
        {"walk to the stone",
         [] { return scene == SCENE_PLAY; },
         {KIT_KEY_RIGHT},
         600,
         [] { return scene != SCENE_PLAY; }},
        {"back in the level select",
         [&] {
             if (!InLevelSelect()) return false;
             // Read while the game still runs: leaving writes save.dat too, as the exit test below
             // checks, so a read after Run could not tell which of them saved the clear.
             saved_before_exit = ProgressFile(dir);
             return true;
         },
         {},
         1},
    };
    EXPECT_EQ(Run(player), 0);

    EXPECT_EQ(saved_before_exit.mark, VALID_MARK);
    EXPECT_EQ(saved_before_exit.cleared_count, 2);
    EXPECT_EQ(saved_before_exit.stage_cleared[1], 1);
    EXPECT_EQ(saved_before_exit.stage_unlocked[9], 0);
    EXPECT_EQ(selected_stage, 1); // the cursor waits on the stage just played
    EXPECT_EQ(level_records[LEVEL_COUNT_UNITS].x, 256);
}

TEST_F(StageRoad, LastStageLeadsToTheEndingAndBackToTheLevelSelect) {
    // Stages 0 to 98 are cleared and all are open, so stage 99 is the one clear missing to make
    // 100.
    ProgressRecord start{};
    start.cleared_count = 99;
    for (int32_t s = 0; s < PROGRESS_STAGES; s++) start.stage_unlocked[s] = 1;
    for (int32_t s = 0; s < 99; s++) start.stage_cleared[s] = 1;
    start.edit_maps_unlocked = 1;
    start.mark = VALID_MARK;
    WriteProgress(start);

    int32_t ending_music = 0;
    int32_t last_timer = -1;
    Player player;
    // Runs in every frame, so last_timer ends as the value in the last frame seen in the ending,
    // and ending_music stays 1 once the tune has been current.
    player.watch = [&] {
        if (scene == SCENE_ENDING) {
            last_timer = ending_timer;
            if (current_bgm == BGM_ENDING) ending_music = 1;
        }
    };
    // Up from world 0 wraps to the back row, up again reaches world 9, and left wraps to its last
    // stage, 99.
    player.steps = {
        ReachTitle(),
        Press("open the level select", KIT_KEY_Z, InTitleMenu),
        Press("up to the back row", KIT_KEY_UP, InLevelSelect),
        Press("up to world 9", KIT_KEY_UP, [] { return level_row == LEVEL_BACK_ROW; }),
        Press("left to stage 99", KIT_KEY_LEFT, [] { return level_row == 9; }),
        Press("play it", KIT_KEY_Z, [] { return selected_stage == 99; }),
    };
    for (const Step& step : SolutionSteps(99)) player.steps.push_back(step); // to the clear
    // Decide is let go as the ending leaves, before the level select could read it.
    player.steps.push_back({"hold decide through the ending",
                            [] { return scene == SCENE_ENDING; },
                            {KIT_KEY_Z},
                            620,
                            [] { return scene != SCENE_ENDING; }});
    player.steps.push_back({"back in the level select", InLevelSelect, {}, 1});
    EXPECT_EQ(Run(player), 0);

    EXPECT_EQ(ending_music, 1);
    EXPECT_EQ(last_timer, ENDING_MIN_FRAMES - 1); // left in the ending's 500th frame
    EXPECT_EQ(selected_stage, 99);
    EXPECT_EQ(ProgressFile(dir).cleared_count, 100);
    EXPECT_EQ(ProgressFile(dir).stage_cleared[99], 1);
    EXPECT_EQ(level_records[LEVEL_COUNT_UNITS].picture, level_count_full);
}

TEST_F(StageRoad, ConfigurationSavedThenTheExitItemLeavesAndSaves) {
    Player player;
    // Six taps down lead from row 0 to row 6, the music volume. Seven taps up then go through 5,
    // 4, 3, 2, 1 and 0 and wrap to 11, the save item. The taps between have no condition of their
    // own; the config_item checks at both ends would catch a lost one.
    player.steps = {
        ReachTitle(),
        Press("down", KIT_KEY_DOWN, InTitleMenu),
        Press("down", KIT_KEY_DOWN, [] { return title_item == 1; }),
        Press("open the configuration", KIT_KEY_Z, [] { return title_item == 2; }),
        Press("down the button rows", KIT_KEY_DOWN, [] { return title_submenu == 1; }),
        Press("down", KIT_KEY_DOWN),
        Press("down", KIT_KEY_DOWN),
        Press("down", KIT_KEY_DOWN),
        Press("down", KIT_KEY_DOWN),
        Press("down", KIT_KEY_DOWN),
        Press("music up", KIT_KEY_RIGHT, [] { return config_item == 6; }),
        Press("up to the save item", KIT_KEY_UP, [] { return config.bgm_volume == 9; }),
        Press("up", KIT_KEY_UP),
        Press("up", KIT_KEY_UP),
        Press("up", KIT_KEY_UP),
        Press("up", KIT_KEY_UP),
        Press("up", KIT_KEY_UP),
        Press("up", KIT_KEY_UP),
        Press("save", KIT_KEY_Z, [] { return config_item == 11; }),
        Press("up to the exit", KIT_KEY_UP, InTitleMenu),
        Press("leave", KIT_KEY_Z, [] { return title_item == TITLE_ITEM_EXIT; }),
    };
    // Run expects all steps to be completed, which this script cannot do, so the hook is set and
    // taken off by hand.
    HeadlessSetFrameHook(PlayerHook, &player);
    char name[] = "vitralune";
    EXPECT_EQ(WinMain(nullptr, nullptr, name, 0), 0);
    HeadlessSetFrameHook(nullptr, nullptr);
    EXPECT_EQ(player.stuck, nullptr) << player.stuck;
    // The exit item ends the game in the frame of its decision: the last step never
    // finishes its hold.
    EXPECT_EQ(player.index + 1, player.steps.size());
    EXPECT_EQ(scene, SCENE_EXIT);

    std::string file = dir.read("save_files/config.dat");
    ConfigRecord saved{};
    // Stops the test on a wrong size, before the copy could read past the end of a short file.
    ASSERT_EQ(file.size(), sizeof saved);
    std::memcpy(&saved, file.data(), sizeof saved);
    EXPECT_EQ(saved.mark, VALID_MARK);
    EXPECT_EQ(saved.bgm_volume, 9);
    EXPECT_EQ(saved.config_version, CONFIG_VERSION);
    EXPECT_EQ(dir.read("save_files/save.dat").size(), sizeof(ProgressRecord));
    EXPECT_EQ(dir.read("save_files/screen.dat").size(), sizeof(ScreenRecord));
}

} // namespace

// The runner's script language: what a line means, and which lines are refused.
#include "kit/kit.h"
#include "tools/headless/script.h"

#include <gtest/gtest.h>

// The eight lines give six commands: the comment line and the blank one leave no entry.
TEST(RunnerScript, ParsesEveryCommand) {
    std::vector<ScriptCommand> commands;
    std::string error;
    const char* text = "# start\n"
                       "answer yes\n"
                       "hold LEFT Z PAD3 for 12   # walk\n"
                       "\n"
                       "wait 5\n"
                       "shot title.png\n"
                       "dump /tmp/state.txt\n"
                       "close\n";
    ASSERT_TRUE(ParseScript(text, "/scripts", commands, error)) << error;
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::ANSWER);
    EXPECT_TRUE(commands[0].yes);
    EXPECT_EQ(commands[1].kind, ScriptCommand::HOLD);
    // Names before `for` are split by kind: LEFT and Z go to keys in the order written, PAD3 to
    // pad_buttons as the number 3.
    EXPECT_EQ(commands[1].keys, (std::vector<int>{KIT_KEY_LEFT, KIT_KEY_Z}));
    EXPECT_EQ(commands[1].pad_buttons, (std::vector<int>{3}));
    EXPECT_EQ(commands[1].frames, 12);
    EXPECT_EQ(commands[1].line, 3);
    EXPECT_EQ(commands[2].frames, 5);
    // A relative name is joined to the folder given to ParseScript; the absolute one below stays
    // as written.
    EXPECT_EQ(commands[3].path, "/scripts/title.png");
    EXPECT_EQ(commands[4].path, "/tmp/state.txt");
    EXPECT_EQ(commands[5].kind, ScriptCommand::CLOSE);
}

TEST(RunnerScript, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 3\n", "line 1: unknown command jump"},
        {"wait\n", "line 1: wait takes N"},
        {"wait -4\n", "line 1: wait takes N"},
        {"wait 1x\n", "line 1: wait takes N"},
        {"\nhold for 3\n", "line 2: hold needs a key"},
        {"hold ENTER for 3\n", "line 1: unknown key ENTER"},
        {"hold PAD16 for 3\n", "line 1: unknown key PAD16"},
        {"hold Z 3\n", "line 1: unknown key 3"},
        {"hold Z for\n", "line 1: hold ends with: for N"},
        {"answer maybe\n", "line 1: answer takes yes or no"},
        {"shot\n", "line 1: shot takes one file name"},
        {"close now\n", "line 1: close takes nothing"},
        {"wait 9999999999\n", "line 1: wait takes N"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "", commands, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

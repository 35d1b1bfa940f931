// The runner's input script: one command per line, '#' starts a comment.
#pragma once

#include <string>
#include <vector>

struct ScriptCommand {
    enum Kind { ANSWER, HOLD, WAIT, SHOT, DUMP, CLOSE } kind;
    int line = 0;
    int frames = 0;               // HOLD, WAIT
    bool yes = false;             // ANSWER
    std::vector<int> keys;        // HOLD: kit key codes
    std::vector<int> pad_buttons; // HOLD: joypad buttons
    std::string path;             // SHOT, DUMP (already resolved against the script's folder)
};

// Parses `text`; relative paths are joined to `base_dir`. On a bad line returns false and
// sets `error` to a message naming the line.
bool ParseScript(const std::string& text, const std::string& base_dir,
                 std::vector<ScriptCommand>& commands, std::string& error);

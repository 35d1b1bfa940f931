/*
 * Parses the script in one pass, line by line: the comment is cut off, the rest split into words,
 * and the first word decides how the others are checked. A command joins the list only once its
 * line has passed. Parsing stops at the first bad line with the earlier commands still in the
 * list, so callers must go by the return value.
 */
#include "tools/headless/script.h"

#include "kit/kit.h"

#include <cstdlib>
#include <sstream>

namespace {

struct KeyName {
    const char* name;
    int code;
};

constexpr KeyName kKeyNames[] = {
    {"LEFT", KIT_KEY_LEFT}, {"RIGHT", KIT_KEY_RIGHT},   {"UP", KIT_KEY_UP},
    {"DOWN", KIT_KEY_DOWN}, {"Z", KIT_KEY_Z},           {"X", KIT_KEY_X},
    {"C", KIT_KEY_C},       {"A", KIT_KEY_A},           {"S", KIT_KEY_S},
    {"D", KIT_KEY_D},       {"Q", KIT_KEY_Q},           {"W", KIT_KEY_W},
    {"E", KIT_KEY_E},       {"LSHIFT", KIT_KEY_LSHIFT}, {"LCTRL", KIT_KEY_LCONTROL},
    {"TAB", KIT_KEY_TAB},   {"ESC", KIT_KEY_ESCAPE},    {"SPACE", KIT_KEY_SPACE},
};

// A whole non-negative number of at most nine digits.
bool ParseCount(const std::string& word, int& value) {
    // Nine digits reach 999999999 at most, which fits an int, so atoi cannot overflow. Signs fail
    // the digit test below.
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    value = std::atoi(word.c_str());
    return true;
}

// With base "/a/b", "out.png" becomes "/a/b/out.png", while "/tmp/out.png" stays as it is.
std::string Resolve(const std::string& base_dir, const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    if (base_dir.empty()) return path;
    return base_dir + "/" + path;
}

} // namespace

bool ParseScript(const std::string& text, const std::string& base_dir,
                 std::vector<ScriptCommand>& commands, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        size_t hash = line.find('#');
        // The cut comes before the split, so a file name cannot contain '#'.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        // Returns false so that a check can set the message and leave the parser in one statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptCommand command{};
        command.line = number;
        const std::string& verb = w[0];
        if (verb == "answer") {
            if (w.size() != 2 || (w[1] != "yes" && w[1] != "no"))
                return fail("answer takes yes or no");
            command.kind = ScriptCommand::ANSWER;
            command.yes = w[1] == "yes";
        } else if (verb == "hold") {
            command.kind = ScriptCommand::HOLD;
            size_t i = 1;
            for (; i < w.size() && w[i] != "for"; i++) {
                const std::string& key = w[i];
                int code = -1;
                for (const KeyName& k : kKeyNames)
                    if (key == k.name) code = k.code;
                if (code >= 0) {
                    command.keys.push_back(code);
                    continue;
                }
                int button = 0;
                // A bare "PAD" leaves an empty number, which ParseCount refuses; "PAD15" is
                // accepted and "PAD16" falls through to the error.
                if (key.rfind("PAD", 0) == 0 && ParseCount(key.substr(3), button) && button <= 15) {
                    command.pad_buttons.push_back(button);
                    continue;
                }
                return fail("unknown key " + key);
            }
            if (command.keys.empty() && command.pad_buttons.empty())
                return fail("hold needs a key");
            // i stands at "for", or at the end if it is missing. "hold LEFT Z for 10" has five
            // words and i is 3, so 3 + 2 matches and w[4] is the count. Without "for" the sizes
            // differ, and w[i + 1] is not read.
            if (i + 2 != w.size() || !ParseCount(w[i + 1], command.frames))
                return fail("hold ends with: for N");
        } else if (verb == "wait") {
            command.kind = ScriptCommand::WAIT;
            if (w.size() != 2 || !ParseCount(w[1], command.frames)) return fail("wait takes N");
        } else if (verb == "shot" || verb == "dump") {
            command.kind = verb == "shot" ? ScriptCommand::SHOT : ScriptCommand::DUMP;
            if (w.size() != 2) return fail(verb + " takes one file name");
            command.path = Resolve(base_dir, w[1]);
        } else if (verb == "close") {
            if (w.size() != 1) return fail("close takes nothing");
            command.kind = ScriptCommand::CLOSE;
        } else {
            return fail("unknown command " + verb);
        }
        commands.push_back(command);
    }
    return true;
}

/*
 * Hands a script to the runner through a shell command line, waits for it to end, and picks values
 * out of the text it dumps.
 */
#include "tests/support/headless_run.h"

#include <cstdlib>
#include <sys/wait.h>

int RunHeadless(const TempGameDir& dir, const std::string& script, const std::string& audio) {
    dir.write("script.txt", script);
    std::string command = std::string("'") + VITRALUNE_HEADLESS_RUNNER + "' ";
    if (!audio.empty()) command += "--audio '" + dir.file(audio) + "' ";
    command += "'" + dir.path() + "' '" + dir.file("script.txt") + "' >'" + dir.file("runner.log") +
               "' 2>&1";
    int status = std::system(command.c_str());
    // system() gives a wait status, not an exit code, so it has to be unpacked first.
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string DumpField(const std::string& dump, const std::string& key) {
    size_t at = 0;
    while (at < dump.size()) {
        size_t end = dump.find('\n', at);
        if (end == std::string::npos) end = dump.size();
        std::string line = dump.substr(at, end - at);
        // The added space makes the key match as a whole word: "scene" does not pick up a line
        // "scenes 3".
        if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
        at = end + 1;
    }
    return "";
}

std::string DumpBoard(const std::string& dump) {
    size_t at = dump.find("board\n");
    // 6 is the length of "board\n"; the result runs to the end of the dump.
    return at == std::string::npos ? "" : dump.substr(at + 6);
}

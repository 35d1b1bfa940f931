// The kit's log: save_files/Log.txt (the folder the game names), one line per event. Times
// come from the kit's clock, so a headless run writes the same log every time.
#include <cstdio>
#include <string>

#include "kit/backend.h"
#include "kit/inspect.h"
#include "kit/kit_state.h"

static FILE* log_file = nullptr;

void KitLogOpen() {
    if (log_file || !kit_settings.log_on) return;
    std::string path =
        kit_settings.log_dir.empty() ? std::string("Log.txt") : kit_settings.log_dir + "/Log.txt";
    log_file = std::fopen(path.c_str(), "w"); // the folder is not created: no folder, no log
    KitLogLine("Kit started");
}

void KitLogClose() {
    if (!log_file) return;
    KitLogLine("Kit ended");
    std::fclose(log_file);
    log_file = nullptr;
}

void KitLogLine(const char* text) {
    if (!log_file || !text) return;
    uint32_t ms = BackendTicks();
    std::fprintf(log_file, "%u:%02u.%03u %s\n", ms / 60000, ms / 1000 % 60, ms % 1000, text);
    std::fflush(log_file);
}

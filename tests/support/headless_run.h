// Runs the real game through vitralune-headless in a throw-away game folder, and reads
// the runner's dumps.
#pragma once

#include "tests/support/game_dir.h"

#include <string>

// Writes `script` beside the game folder's files and runs the runner on it; returns its
// exit code (-1 when it could not be run). Relative paths in the script land in the folder.
// With `audio` (a file name in the folder) the run's whole mix is written there as WAV.
int RunHeadless(const TempGameDir& dir, const std::string& script, const std::string& audio = "");

// The value after `key ` on the line that starts with it in a dump ("scene 30" -> "30").
std::string DumpField(const std::string& dump, const std::string& key);
// The 15 board lines of a dump.
std::string DumpBoard(const std::string& dump);

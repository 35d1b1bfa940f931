// Shared set-up of the fuzz targets: a throw-away game folder the target runs in, the kit
// started on the headless backend, and seeds written into an empty corpus folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Makes a temporary game folder (save_files/ and edit_files/ empty; game_files/ linked from
// the build's generated assets when `with_game_files`) and moves into it. Removed at exit.
void FuzzEnterGameFolder(bool with_game_files);

// Writes `size` bytes to `path` (relative to the game folder), replacing what was there.
void FuzzWriteFile(const char* path, const uint8_t* data, size_t size);
void FuzzWriteFile(const char* path, const std::string& bytes);
// The whole of a file; empty when missing.
std::string FuzzReadFile(const std::string& path);

// The whole of a file of the build's game folder (e.g. "game_files/sound/x.wav"); empty when
// missing.
std::string FuzzReadBuiltFile(const char* relative);

// Makes the command line's paths absolute (the target runs in its own folder; crash files go
// to the folder it was started in) and, when the first corpus folder named on it is empty or
// missing, fills it with the seeds `make` gives. Call first in LLVMFuzzerInitialize.
using FuzzSeeds = std::vector<std::pair<std::string, std::string>>; // name, bytes
void FuzzSeedCorpus(int* argc, char*** argv, FuzzSeeds (*make)());

// Starts the game as WinMain does up to its first frame (start-up settings, kit start,
// InitGame) and runs the eighteen load functions once, so pictures and sounds are loaded.
void FuzzStartGame();
// Runs the load functions again (they only reset their state after the first run).
void FuzzResetGame();
// One frame of the game loop without the present: the scene's step, the draw dispatch and
// the requested sounds. Returns false once the scene is one the frame loop would leave.
bool FuzzGameFrame();

// A whole run of the game through WinMain on the headless backend: each step holds its keys
// for some frames (frames counted by the message pump); after the last step the window's
// close button is pressed, so the run ends with the saving exit.
struct FuzzStep {
    int key;    // a KIT_KEY_* code, or 0 for none
    int frames; // frames to hold it
};
int FuzzRunGame(const FuzzStep* steps, int count);
// The same steps inside a game started by FuzzStartGame, frame by frame through
// FuzzGameFrame (no load phase, no exit); stops early when the scene leaves the loop.
void FuzzRunFrames(const FuzzStep* steps, int count);

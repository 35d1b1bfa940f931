// vitralune-headless [--audio FILE.wav] GAME_FOLDER SCRIPT
// Runs the real game loop on the headless backend, driven by an input script, so that the
// same script gives the same files on every run.
#include "kit/headless.h"
#include "kit/kit.h"
#include "tools/headless/dump.h"
#include "tools/headless/script.h"
#include "tools/headless/shot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Progress through the script, kept between OnFrame calls. holding points into commands, so that
// vector must not change once the game is running.
struct Runner {
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    int frames_left = 0;
    const ScriptCommand* holding = nullptr;
    int frames_after_end = 0;
    bool failed = false;
};

void SetHeld(const ScriptCommand& command, bool down) {
    for (int key : command.keys) HeadlessSetKey(key, down);
    for (int button : command.pad_buttons) HeadlessSetPadButton(button, down);
}

// Before the game has presented a picture there are no pixels to save, so an opaque black 320 by
// 240 one is written instead and the script still gets its file.
void Shot(const ScriptCommand& command, Runner& runner) {
    int width = 0, height = 0;
    const uint32_t* pixels = HeadlessPresented(&width, &height);
    std::vector<uint32_t> black;
    if (!pixels) {
        width = 320;
        height = 240;
        black.assign(static_cast<size_t>(width) * height, 0xFF000000u);
        pixels = black.data();
    }
    if (!WritePng(command.path, pixels, width, height)) {
        std::fprintf(stderr, "line %d: cannot write %s\n", command.line, command.path.c_str());
        runner.failed = true;
    }
}

// A failed open leaves the stream in a failed state, so the one test after the write reports that
// too.
void Dump(const ScriptCommand& command, Runner& runner) {
    std::ofstream out(command.path, std::ios::binary | std::ios::trunc);
    out << DescribeGameState();
    if (!out) {
        std::fprintf(stderr, "line %d: cannot write %s\n", command.line, command.path.c_str());
        runner.failed = true;
    }
}

// Called between frames: once before the first frame, then after every frame.
void OnFrame(void* user) {
    Runner& runner = *static_cast<Runner*>(user);
    // A hold or wait of 3 sets the counter to 3 in one call; the next two calls return early and
    // the third reaches zero, releases the keys and goes on with the script. The keys are thus
    // down for exactly three frames.
    if (runner.frames_left > 0) {
        runner.frames_left--;
        if (runner.frames_left > 0) return;
        if (runner.holding) SetHeld(*runner.holding, false);
        runner.holding = nullptr;
    }
    // Commands that take no time run together in the same gap between frames, so a shot and a dump
    // in a row describe the same moment. Only a hold or wait with a nonzero count leaves the loop
    // early.
    while (runner.next < runner.commands.size()) {
        const ScriptCommand& command = runner.commands[runner.next++];
        switch (command.kind) {
        case ScriptCommand::ANSWER: break; // applied before the start
        case ScriptCommand::SHOT: Shot(command, runner); break;
        case ScriptCommand::DUMP: Dump(command, runner); break;
        case ScriptCommand::CLOSE: HeadlessPressClose(); break;
        case ScriptCommand::HOLD:
            // With a count of zero the countdown above would never run, and the keys would stay
            // down.
            if (command.frames == 0) break;
            SetHeld(command, true);
            runner.holding = &command;
            runner.frames_left = command.frames;
            return;
        case ScriptCommand::WAIT:
            if (command.frames == 0) break;
            runner.frames_left = command.frames;
            return;
        }
    }
    // The script is over: close the window like a player would, and make sure the game ends.
    if (runner.frames_after_end == 0) HeadlessPressClose();
    // Close is pressed on the first call after the script's end only; from the 121st such call on,
    // a game that is still running is told to quit.
    if (++runner.frames_after_end > 120) HeadlessRequestQuit();
}

int Usage() {
    std::fprintf(stderr, "usage: vitralune-headless [--audio FILE.wav] GAME_FOLDER SCRIPT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string audio_path, game_dir, script_path;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--audio") {
            if (++i >= argc) return Usage();
            audio_path = argv[i];
        } else if (game_dir.empty()) {
            game_dir = arg;
        } else if (script_path.empty()) {
            script_path = arg;
        } else {
            return Usage();
        }
    }
    if (game_dir.empty() || script_path.empty()) return Usage();

    namespace fs = std::filesystem;
    std::ifstream in(script_path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", script_path.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::error_code ec;
    // The script's folder and the audio path are made absolute before chdir below, which would
    // otherwise change what a relative path refers to.
    fs::path script_dir = fs::absolute(fs::path(script_path), ec).parent_path();
    if (!audio_path.empty()) audio_path = fs::absolute(audio_path, ec).string();

    Runner runner;
    std::string error;
    // The whole script is parsed before the game starts, so a bad line ends the run with no frame
    // played.
    if (!ParseScript(text.str(), script_dir.string(), runner.commands, error)) {
        std::fprintf(stderr, "%s: %s\n", script_path.c_str(), error.c_str());
        return 2;
    }
    if (chdir(game_dir.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot enter the game folder\n", game_dir.c_str());
        return 2;
    }

    HeadlessReset();
    // Answers take effect here wherever they stand in the script, so one placed after a wait does
    // not change the reply midway.
    for (const ScriptCommand& command : runner.commands)
        if (command.kind == ScriptCommand::ANSWER) HeadlessSetAnswerYes(command.yes);
    HeadlessSetFrameHook(OnFrame, &runner);
    if (!audio_path.empty()) HeadlessAudioRecord(true);

    // The game runs inside this call, with OnFrame feeding it the script, and control comes back
    // when it ends.
    WinMain(nullptr, nullptr, nullptr, 1);

    // Commands after the game ended by itself still write their files from the last frame.
    while (runner.next < runner.commands.size()) {
        const ScriptCommand& command = runner.commands[runner.next++];
        // Holds, waits and closes are passed over, as there are no more frames for them to act on.
        if (command.kind == ScriptCommand::SHOT) Shot(command, runner);
        if (command.kind == ScriptCommand::DUMP) Dump(command, runner);
    }
    if (!audio_path.empty()) {
        int frames = 0;
        const int16_t* samples = HeadlessAudioSamples(&frames);
        if (!WriteWav(audio_path, samples, frames, 44100)) {
            std::fprintf(stderr, "%s: cannot write the audio\n", audio_path.c_str());
            runner.failed = true;
        }
    }
    // runner is local to main, so the hook must let go of its address before it goes away.
    HeadlessSetFrameHook(nullptr, nullptr);
    // 1 means an output file could not be written; 2 is kept for bad arguments, an unreadable or
    // invalid script, or a game folder that cannot be entered.
    return runner.failed ? 1 : 0;
}

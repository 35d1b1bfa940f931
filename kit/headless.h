// Control of the headless backend, for tests and vitralune-headless.
// No window, no device; a virtual millisecond clock that only Sleep advances.
#pragma once

#include <cstdint>

void HeadlessReset(); // clock to 0, no keys, no hook, answer No

// Called inside every ProcessMessage (once before the first frame, then once per frame).
using HeadlessHook = void (*)(void* user);
void HeadlessSetFrameHook(HeadlessHook hook, void* user);

void HeadlessSetKey(int key_code, bool down);
void HeadlessSetPadButton(int button, bool down);
void HeadlessSetPadDirections(int bits); // PAD_INPUT_* bits of the d-pad and stick
void HeadlessSetAnswerYes(bool yes);     // the start-up question's answer
void HeadlessPressClose();               // the window's close button
void HeadlessRequestQuit();              // ProcessMessage returns nonzero from now on
uint32_t HeadlessNow();
void HeadlessAdvance(uint32_t milliseconds); // the clock moves on by itself (a slow frame)
// The desktop's display modes (default: one of 1920 x 1080); count 0 for none.
void HeadlessSetDisplayModes(const int* widths, const int* heights, int count);
int HeadlessAskCount(); // how often the Yes/No question was asked

// The picture passed to the last present (the canvas), 0xFFRRGGBB; null before any.
const uint32_t* HeadlessPresented(int* width, int* height);
struct HeadlessWindow {
    int opened, width, height, fullscreen, nearest;
    char caption[64];
};
HeadlessWindow HeadlessWindowState();

// The mix of the last frames (stereo 16-bit at 44100 Hz): start recording, read it.
void HeadlessAudioRecord(bool on);
const int16_t* HeadlessAudioSamples(int* stereo_frames);

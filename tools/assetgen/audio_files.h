// Writing sound: 16-bit PCM WAV files and Ogg Vorbis files with loop tags.
#pragma once

#include "synth.h"

#include <string>

// Mono 16-bit WAV of the mix of both channels.
bool WriteWav(const std::string& path, const Stereo& s);
// Stereo Ogg Vorbis at about quality 4, with LOOPSTART and LOOPLENGTH tags in frames
// (loop_start < 0 writes none).
bool WriteOgg(const std::string& path, const Stereo& s, long loop_start, long loop_length,
              const char* title);
// Scales the buffer so that its peak is `peak` (soft-limited first).
void Normalise(Stereo& s, float peak);

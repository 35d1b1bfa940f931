// Small sound files made by the tests themselves: WAV, Ogg Vorbis and Ogg Opus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Interleaved 16-bit frames of a deterministic test signal: noise-like, never repeating
// within a few seconds, so that any frame out of place shows in a comparison.
std::vector<int16_t> TestSignal(int channels, int frames, uint32_t seed, int amplitude = 12000);

// RIFF WAVE of 8- or 16-bit PCM from 16-bit frames (8-bit keeps the high byte).
std::string MakeWave(const std::vector<int16_t>& frames, int channels, int rate, int bits);

// Ogg Vorbis of the frames; `comments` are "KEY=value" lines (LOOPSTART=...).
std::string MakeVorbis(const std::vector<int16_t>& frames, int channels, int rate,
                       const std::vector<std::string>& comments = {});

// Ogg Opus (48 kHz) of the frames; `comments` as for MakeVorbis.
std::string MakeOpus(const std::vector<int16_t>& frames, int channels,
                     const std::vector<std::string>& comments = {});

// What a player reading `ogg` decodes (vorbisfile, float samples rounded to 16 bits),
// interleaved with the stream's own channel count.
std::vector<int16_t> DecodeVorbisReference(const std::string& ogg, int* channels);

// Runs the kit's mixer for `frames` frames, in pieces of one game frame (735) as the
// headless backend does; stereo frames.
std::vector<int16_t> Mix(int frames);
std::vector<int16_t> ToStereo(const std::vector<int16_t>& pcm, int channels);
// The first frame where `mix` differs from `expected` (or where the shorter ends), or -1.
int FirstDifference(const std::vector<int16_t>& mix, const std::vector<int16_t>& expected);
bool Silent(const std::vector<int16_t>& mix);
// Each sample times the gain of a kit volume, as one voice at that volume mixes it.
std::vector<int16_t> AtVolume(const std::vector<int16_t>& pcm, int volume);

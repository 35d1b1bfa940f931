// The kit's sound core: loaded sounds, their voices, the decoders behind them and the mixer
// that sums every playing voice into the 44100 Hz stereo 16-bit stream the backend plays.
//
// Threads: the backend calls MixerMix on its own thread (SDL) or inside ScreenFlip
// (headless). Every change to a sound or voice that the mixer can see is made between
// BackendAudioLock and BackendAudioUnlock; decoders of idle voices are opened and seeked
// outside the lock, since the mixer never touches an idle voice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct KitFile;

constexpr int kMixRate = 44100;
constexpr int kMaxVoicesPerSound = 16; // buffers asked of LoadSoundMem are held to this

enum class SoundCodec { kPcm, kVorbis, kOpus };

// A decoder of an Ogg stream (Vorbis or Opus), reading from a kit file or from memory.
struct SoundDecoder;

struct SoundInfo {
    int rate;            // frames per second of the source
    int channels;        // 1 or 2 (Ogg streams of more channels give their first two)
    int64_t frames;      // length in frames
    int64_t loop_start;  // LOOPSTART= comment, -1 when absent
    int64_t loop_length; // LOOPLENGTH= comment, -1 when absent
};

// Opens an Ogg stream of either codec found in `file` (read through callbacks over the
// kit's file stream), or in `size` bytes at `data`. Null when the content is neither or is
// broken; the file stays owned by the caller.
SoundDecoder* DecoderOpenFile(SoundCodec codec, KitFile* file);
SoundDecoder* DecoderOpenMemory(SoundCodec codec, const uint8_t* data, size_t size);
void DecoderClose(SoundDecoder* decoder);
SoundInfo DecoderInfo(const SoundDecoder* decoder);
bool DecoderSeek(SoundDecoder* decoder, int64_t frame); // sample-exact
// Up to `max_frames` stereo frames; 0 at the end of the stream or on a broken stream.
int DecoderRead(SoundDecoder* decoder, int16_t* stereo, int max_frames);

// The codec of a file by its first bytes (RIFF WAVE, Ogg Vorbis or Ogg Opus); false when
// it is none of them.
bool SniffSoundCodec(const uint8_t* head, size_t size, bool* is_wave, SoundCodec* codec);

// Decodes a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, into `pcm` (interleaved
// 16-bit, `channels` per frame). False for any other content or a broken file.
bool DecodeWave(const uint8_t* bytes, size_t size, std::vector<int16_t>* pcm, int* rate,
                int* channels);

constexpr int kStageFrames = 256;

struct Voice {
    bool active;
    bool looping;
    bool resumable;        // stopped part-way by StopSoundMem; PlaySoundMem(.., FALSE) goes on
    uint64_t started;      // order of starting, to reuse the oldest voice when all are busy
    int64_t position;      // next source frame to read
    bool source_done;      // nothing more to read
    SoundDecoder* decoder; // streams only; kept open between plays
    // Frames read from the source and not mixed yet.
    int16_t stage[kStageFrames * 2];
    int stage_count;
    int stage_read;
    // The resampler: the two source frames around the output point, and where between them.
    bool primed;
    int32_t s0[2], s1[2];
    bool s1_valid;
    uint32_t fraction;
};

struct Sound {
    SoundCodec codec;
    int rate;
    int channels; // of `pcm`; streams are read as stereo
    int64_t frames;
    int64_t loop_start; // where a looping play goes on after loop_end
    int64_t loop_end;
    std::vector<int16_t> pcm;    // decoded sounds
    std::vector<uint8_t> packed; // compressed sounds: the file as it was read
    uint64_t step;               // source frames per output frame, 32.32 fixed point
    int volume;                  // 0..255 as the game set it
    int32_t gain;                // 16.16 fixed point, from volume
    std::vector<Voice> voices;   // as many as the buffers it was loaded with
};

// The gain that a kit volume of 0..255 plays at, 16.16 fixed point. The loudness curve:
// gain = (volume / 255)^2, so 255 plays the file bit for bit, 192 at about -5 dB, 128 at
// about -12 dB, 64 at -24 dB, 16 at -48 dB and 0 is silent. Even volume steps then sound
// like even steps of loudness, where a straight amplitude scale bunches them at the top.
int32_t GainOfVolume(int volume);

// Sums every active voice of every sound in the table into `out` (stereo frames).
void MixerMix(int16_t* out, int frame_count);
// Sets a voice to play from the start of its sound when the mixer next reaches it.
void VoiceRestart(Voice* voice, bool looping);

// The table of loaded sounds the mixer walks; entries change only under the audio lock.
constexpr int kMaxSounds = 1024;
extern Sound* sound_table[kMaxSounds];
extern int sound_table_end; // one past the highest entry in use

// The sound behind a handle, for tests and tools; null for a handle that is not a sound.
const Sound* KitSoundOf(int handle);

// Memory held by loaded sounds: what they keep resident and what they would take decoded.
size_t KitSoundResidentBytes();
size_t KitSoundDecodedBytes();

// Sound handles: loading (WAV, Ogg Vorbis, Ogg Opus, told apart by their first bytes),
// playing, stopping and volume, and the sound half of the kit's start and end.
//
// Type 0 (SetCreateSoundDataType) decodes a sound whole when it is loaded; type 2 keeps an
// Ogg file compressed in memory and each voice decodes it while it plays. WAV files are
// PCM already and are always held as they are.
#include <cstdio>
#include <cstring>

#include "kit/backend.h"
#include "kit/file_stream.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "kit/mixer.h"
#include "kit/sound_internal.h"

namespace {

// A handle carries the table index and a generation, so a deleted sound's old handle does
// not reach whatever is loaded into its entry later.
constexpr int kHandleBase = 0x40000000;
constexpr int kIndexBits = 10;
static_assert((1 << kIndexBits) == kMaxSounds);
constexpr uint32_t kGenerationMask = (1u << 20) - 1;

uint32_t generations[kMaxSounds];
int create_type = DX_SOUNDDATATYPE_MEMNOPRESS;
bool audio_open = false;
uint64_t start_counter = 0;

// Decoding a sound whole is refused past ten minutes at 48 kHz: such a file is not an
// effect, and the memory it would take is better not spent on a broken or hostile file.
constexpr int64_t kMaxDecodedFrames = int64_t{48000} * 60 * 10;

Sound* Lookup(int handle) {
    if (handle < kHandleBase) return nullptr;
    int index = handle & (kMaxSounds - 1);
    uint32_t generation = static_cast<uint32_t>(handle - kHandleBase) >> kIndexBits;
    if (index >= sound_table_end || generations[index] != generation) return nullptr;
    return sound_table[index];
}

int64_t FramesOfMilliseconds(int64_t ms, int rate) {
    return ms * rate / 1000;
}

uint64_t StepOfRate(int rate) {
    return (static_cast<uint64_t>(rate) << 32) / static_cast<uint64_t>(kMixRate);
}

bool LoadOgg(Sound* s, SoundCodec codec, KitFile* file, int type) {
    SoundDecoder* d = DecoderOpenFile(codec, file);
    if (!d) return false;
    SoundInfo info = DecoderInfo(d);
    s->codec = codec;
    s->rate = info.rate;
    s->frames = info.frames;
    s->loop_start = 0;
    s->loop_end = info.frames;
    if (info.loop_start >= 0 && info.loop_start < info.frames) {
        s->loop_start = info.loop_start;
        if (info.loop_length > 0 && info.loop_start + info.loop_length < info.frames)
            s->loop_end = info.loop_start + info.loop_length;
    }
    if (type != DX_SOUNDDATATYPE_MEMNOPRESS) {
        DecoderClose(d);
        const uint8_t* bytes = KitFileData(file);
        int64_t size = KitFileSize(file);
        if (!bytes || size <= 0) return false;
        s->packed.assign(bytes, bytes + size);
        s->channels = 2;
        return true;
    }
    if (info.frames > kMaxDecodedFrames) {
        DecoderClose(d);
        return false;
    }
    // Decoded here, the stream stops being a stream: its frames are stored (mono as mono).
    std::vector<int16_t> stereo(static_cast<size_t>(info.frames) * 2);
    int64_t have = 0;
    while (have < info.frames) {
        int64_t want = info.frames - have;
        int got =
            DecoderRead(d, stereo.data() + 2 * have, want > 4096 ? 4096 : static_cast<int>(want));
        if (got <= 0) break;
        have += got;
    }
    DecoderClose(d);
    if (have == 0) return false;
    s->codec = SoundCodec::kPcm;
    s->frames = have;
    if (s->loop_end > have) s->loop_end = have;
    if (s->loop_start >= s->loop_end) s->loop_start = 0;
    if (info.channels == 1) {
        s->channels = 1;
        s->pcm.resize(static_cast<size_t>(have));
        for (int64_t i = 0; i < have; i++) s->pcm[i] = stereo[2 * i];
    } else {
        s->channels = 2;
        stereo.resize(static_cast<size_t>(have) * 2);
        s->pcm = std::move(stereo);
    }
    return true;
}

void FreeSound(Sound* s) {
    for (Voice& v : s->voices) DecoderClose(v.decoder);
    delete s;
}

// Removes entry `index` from the mixer's table; the sound is freed by the caller.
void Unlist(int index) {
    BackendAudioLock();
    sound_table[index] = nullptr;
    while (sound_table_end > 0 && !sound_table[sound_table_end - 1]) sound_table_end--;
    BackendAudioUnlock();
    generations[index] = (generations[index] + 1) & kGenerationMask;
}

} // namespace

int SetCreateSoundDataType(int type) {
    if (type < 0 || type > 3) return -1;
    // 1 and 3 (compressed in memory, streamed from the file) both mean: decode while playing.
    create_type = type == DX_SOUNDDATATYPE_MEMNOPRESS ? type : DX_SOUNDDATATYPE_MEMPRESS;
    return 0;
}

static void LogSoundFailure(const char* path, const char* why) {
    char line[600];
    std::snprintf(line, sizeof line, "LoadSoundMem failed: %s (%s)", path ? path : "(null)", why);
    KitLogLine(line);
}

int LoadSoundMem(const char* path, int buffers, int) {
    KitFile* file = KitFileOpen(path);
    if (!file) {
        LogSoundFailure(path, "file not found or unreadable");
        return -1;
    }
    uint8_t head[64] = {};
    size_t head_size = KitFileRead(file, head, sizeof head);
    KitFileSeek(file, 0, SEEK_SET);
    bool is_wave = false;
    SoundCodec codec = SoundCodec::kPcm;
    Sound* s = new Sound{};
    bool ok = SniffSoundCodec(head, head_size, &is_wave, &codec);
    if (ok && is_wave) {
        const uint8_t* bytes = KitFileData(file);
        int64_t size = KitFileSize(file);
        ok = bytes && size > 0 &&
             DecodeWave(bytes, static_cast<size_t>(size), &s->pcm, &s->rate, &s->channels);
        if (ok) {
            s->codec = SoundCodec::kPcm;
            s->frames = static_cast<int64_t>(s->pcm.size()) / s->channels;
            s->loop_start = 0;
            s->loop_end = s->frames;
        }
    } else if (ok) {
        ok = LoadOgg(s, codec, file, create_type);
    }
    KitFileClose(file);
    int index = 0;
    while (ok && index < kMaxSounds && sound_table[index]) index++;
    if (!ok || index == kMaxSounds) {
        LogSoundFailure(path, ok ? "too many sounds" : "not a sound the kit can decode");
        delete s;
        return -1;
    }
    if (buffers < 1) buffers = 1;
    if (buffers > kMaxVoicesPerSound) buffers = kMaxVoicesPerSound;
    s->voices.assign(static_cast<size_t>(buffers), Voice{});
    s->step = StepOfRate(s->rate);
    s->volume = 255;
    s->gain = GainOfVolume(255);
    BackendAudioLock();
    sound_table[index] = s;
    if (index >= sound_table_end) sound_table_end = index + 1;
    BackendAudioUnlock();
    return kHandleBase + static_cast<int>(generations[index] << kIndexBits) + index;
}

int SetLoopPosSoundMem(int milliseconds, int handle) {
    Sound* s = Lookup(handle);
    if (!s) return -1;
    int64_t frame = FramesOfMilliseconds(milliseconds < 0 ? 0 : milliseconds, s->rate);
    BackendAudioLock();
    s->loop_start = frame < s->loop_end ? frame : 0;
    BackendAudioUnlock();
    return 0;
}

int PlaySoundMem(int handle, int play_type, int from_top) {
    Sound* s = Lookup(handle);
    if (!s) return -1;
    bool looping = play_type == DX_PLAYTYPE_LOOP;
    // Pick a voice: one stopped part-way when asked to go on, else an idle one, else the
    // one that started longest ago.
    BackendAudioLock();
    Voice* pick = nullptr;
    if (!from_top) {
        for (Voice& v : s->voices)
            if (v.resumable && !v.active) pick = &v;
        if (pick) {
            pick->looping = looping;
            pick->resumable = false;
            pick->active = true;
            BackendAudioUnlock();
            return 0;
        }
    }
    Voice* oldest = nullptr;
    for (Voice& v : s->voices) {
        if (!v.active) {
            if (!pick) pick = &v;
        } else if (!oldest || v.started < oldest->started) {
            oldest = &v;
        }
    }
    if (!pick) pick = oldest;
    pick->active = false;
    BackendAudioUnlock();
    // The voice is idle now, so its decoder can be opened or rewound without the lock.
    if (s->codec != SoundCodec::kPcm) {
        // A decoder that cannot go back to the start (a damaged stream) is opened afresh.
        if (pick->decoder && !DecoderSeek(pick->decoder, 0)) {
            DecoderClose(pick->decoder);
            pick->decoder = nullptr;
        }
        if (!pick->decoder) {
            pick->decoder = DecoderOpenMemory(s->codec, s->packed.data(), s->packed.size());
            if (!pick->decoder) return -1;
        }
    }
    BackendAudioLock();
    VoiceRestart(pick, looping);
    pick->started = ++start_counter;
    pick->active = true;
    BackendAudioUnlock();
    return 0;
}

int StopSoundMem(int handle) {
    Sound* s = Lookup(handle);
    if (!s) return -1;
    BackendAudioLock();
    for (Voice& v : s->voices) {
        if (v.active) v.resumable = true;
        v.active = false;
    }
    BackendAudioUnlock();
    return 0;
}

int CheckSoundMem(int handle) {
    Sound* s = Lookup(handle);
    if (!s) return -1;
    BackendAudioLock();
    int playing = 0;
    for (const Voice& v : s->voices) playing |= v.active ? 1 : 0;
    BackendAudioUnlock();
    return playing;
}

int ChangeVolumeSoundMem(int volume, int handle) {
    Sound* s = Lookup(handle);
    if (!s) return -1;
    if (volume < 0) volume = 0;
    if (volume > 255) volume = 255;
    BackendAudioLock();
    s->volume = volume;
    s->gain = GainOfVolume(volume);
    BackendAudioUnlock();
    return 0;
}

int DeleteSoundMem(int handle) {
    Sound* s = Lookup(handle);
    if (!s) return -1;
    Unlist(handle & (kMaxSounds - 1));
    FreeSound(s);
    return 0;
}

const Sound* KitSoundOf(int handle) {
    return Lookup(handle);
}

bool KitSoundInit() {
    if (!audio_open) audio_open = BackendAudioOpen(kMixRate, MixerMix);
    return audio_open;
}

void KitSoundShutdown() {
    // The device goes first, so that no mix runs while the sounds are freed.
    if (audio_open) BackendAudioClose();
    audio_open = false;
    for (int i = 0; i < kMaxSounds; i++) {
        Sound* s = sound_table[i];
        if (!s) continue;
        Unlist(i);
        FreeSound(s);
    }
    create_type = DX_SOUNDDATATYPE_MEMNOPRESS;
}

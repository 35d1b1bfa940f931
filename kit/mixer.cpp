// The mixer: reads each playing voice from its sound (decoded frames or a decoder),
// resamples it to 44100 Hz by linear interpolation, applies the sound's gain and sums
// everything with clipping into 16-bit stereo.
#include "kit/mixer.h"

#include <cstring>

Sound* sound_table[kMaxSounds];
int sound_table_end;

namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;

// Reads up to `want` source frames (as stereo) into `out`, going on from the loop point
// when a looping voice reaches the loop end. Returns how many; 0 once the voice has ended.
int ReadSource(Sound* s, Voice* v, int16_t* out, int want) {
    int done = 0;
    bool restarted = false; // a loop that gives nothing at all must not spin
    while (done < want && !v->source_done) {
        int64_t end = v->looping ? s->loop_end : s->frames;
        if (v->position >= end) {
            if (!v->looping || restarted) {
                v->source_done = true;
                break;
            }
            v->position = s->loop_start;
            if (v->decoder && !DecoderSeek(v->decoder, s->loop_start)) {
                v->source_done = true;
                break;
            }
            restarted = true;
            continue;
        }
        int64_t left = end - v->position;
        int n = want - done;
        if (left < n) n = static_cast<int>(left);
        int got;
        if (s->codec == SoundCodec::kPcm) {
            const int16_t* src = s->pcm.data() + v->position * s->channels;
            if (s->channels == 2) {
                std::memcpy(out + 2 * done, src, sizeof(int16_t) * 2 * n);
            } else {
                for (int i = 0; i < n; i++) out[2 * (done + i)] = out[2 * (done + i) + 1] = src[i];
            }
            got = n;
        } else {
            got = DecoderRead(v->decoder, out + 2 * done, n);
            if (got <= 0) {
                // The stream ended before its stated length: that is its end, and a looping
                // voice that played something since its loop point goes round again.
                if (v->looping && v->position > s->loop_start) {
                    v->position = end;
                    continue;
                }
                v->source_done = true;
                break;
            }
        }
        restarted = false;
        v->position += got;
        done += got;
    }
    return done;
}

bool FillStage(Sound* s, Voice* v);

bool NextFrame(Sound* s, Voice* v, int32_t frame[2]) {
    if (!FillStage(s, v)) return false;
    frame[0] = v->stage[2 * v->stage_read];
    frame[1] = v->stage[2 * v->stage_read + 1];
    v->stage_read++;
    return true;
}

// Refills the stage when it is used up; false when the source has nothing more.
bool FillStage(Sound* s, Voice* v) {
    if (v->stage_read < v->stage_count) return true;
    v->stage_count = ReadSource(s, v, v->stage, kStageFrames);
    v->stage_read = 0;
    return v->stage_count > 0;
}

// A sound at the mixing rate needs no resampling: its frames are added as they are. The
// stage is refilled right after it runs dry, so that a voice ends on its last frame.
void MixVoiceExact(Sound* s, Voice* v, int32_t* acc, int frames) {
    const int64_t gain = s->gain;
    int i = 0;
    while (i < frames) {
        if (!FillStage(s, v)) break;
        int n = v->stage_count - v->stage_read;
        if (n > frames - i) n = frames - i;
        const int16_t* src = v->stage + 2 * v->stage_read;
        int32_t* dst = acc + 2 * i;
        if (gain == 65536) {
            for (int k = 0; k < 2 * n; k++) dst[k] += src[k];
        } else {
            for (int k = 0; k < 2 * n; k++) dst[k] += static_cast<int32_t>((src[k] * gain) >> 16);
        }
        v->stage_read += n;
        i += n;
    }
    if (!FillStage(s, v)) {
        v->active = false;
        v->resumable = false;
    }
}

// Adds `frames` output frames of one voice into `acc`; ends the voice when its source ends.
void MixVoice(Sound* s, Voice* v, int32_t* acc, int frames) {
    if (s->step == kOne) {
        MixVoiceExact(s, v, acc, frames);
        return;
    }
    if (!v->primed) {
        if (!NextFrame(s, v, v->s0)) {
            v->active = false;
            v->resumable = false;
            return;
        }
        v->s1_valid = NextFrame(s, v, v->s1);
        if (!v->s1_valid) v->s1[0] = v->s1[1] = 0;
        v->fraction = 0;
        v->primed = true;
    }
    const int64_t gain = s->gain;
    const uint64_t step = s->step;
    uint64_t position = v->fraction;
    for (int i = 0; i < frames; i++) {
        int32_t left = v->s0[0], right = v->s0[1];
        if (position != 0) {
            int64_t f = static_cast<int64_t>(position >> 16); // 16-bit fraction
            left += static_cast<int32_t>(((v->s1[0] - v->s0[0]) * f) >> 16);
            right += static_cast<int32_t>(((v->s1[1] - v->s0[1]) * f) >> 16);
        }
        acc[2 * i] += static_cast<int32_t>((left * gain) >> 16);
        acc[2 * i + 1] += static_cast<int32_t>((right * gain) >> 16);
        position += step;
        while (position >= kOne) {
            position -= kOne;
            if (!v->s1_valid) {
                v->active = false;
                v->resumable = false;
                return;
            }
            v->s0[0] = v->s1[0];
            v->s0[1] = v->s1[1];
            v->s1_valid = NextFrame(s, v, v->s1);
            if (!v->s1_valid) v->s1[0] = v->s1[1] = 0;
        }
    }
    v->fraction = static_cast<uint32_t>(position);
}

} // namespace

int32_t GainOfVolume(int volume) {
    // The curve is described with the declaration.
    if (volume <= 0) return 0;
    if (volume >= 255) return 65536;
    return static_cast<int32_t>((int64_t{volume} * volume * 65536 + 255 * 255 / 2) / (255 * 255));
}

void VoiceRestart(Voice* v, bool looping) {
    v->looping = looping;
    v->resumable = false;
    v->position = 0;
    v->source_done = false;
    v->stage_count = 0;
    v->stage_read = 0;
    v->primed = false;
    v->s1_valid = false;
    v->fraction = 0;
}

void MixerMix(int16_t* out, int frame_count) {
    constexpr int kBlock = 512;
    int32_t acc[kBlock * 2];
    while (frame_count > 0) {
        int n = frame_count < kBlock ? frame_count : kBlock;
        std::memset(acc, 0, sizeof(int32_t) * 2 * n);
        for (int i = 0; i < sound_table_end; i++) {
            Sound* s = sound_table[i];
            if (!s) continue;
            for (Voice& v : s->voices) {
                if (v.active) MixVoice(s, &v, acc, n);
            }
        }
        for (int i = 0; i < 2 * n; i++) {
            int32_t x = acc[i];
            out[i] = static_cast<int16_t>(x > 32767 ? 32767 : x < -32768 ? -32768 : x);
        }
        out += 2 * n;
        frame_count -= n;
    }
}

size_t KitSoundResidentBytes() {
    size_t total = 0;
    for (int i = 0; i < sound_table_end; i++) {
        const Sound* s = sound_table[i];
        if (!s) continue;
        total += sizeof(Sound) + s->voices.capacity() * sizeof(Voice) +
                 s->pcm.capacity() * sizeof(int16_t) + s->packed.capacity();
    }
    return total;
}

size_t KitSoundDecodedBytes() {
    size_t total = 0;
    for (int i = 0; i < sound_table_end; i++) {
        const Sound* s = sound_table[i];
        if (!s) continue;
        int channels = s->codec == SoundCodec::kPcm ? s->channels : 2;
        total += sizeof(Sound) + static_cast<size_t>(s->frames) * channels * sizeof(int16_t);
    }
    return total;
}

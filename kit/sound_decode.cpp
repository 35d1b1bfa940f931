// Sound decoders: RIFF WAVE PCM, Ogg Vorbis through vorbisfile and Ogg Opus through
// opusfile. Ogg streams are read through callbacks, either over the kit's file stream (so
// files inside archives work) or over bytes kept in memory for sounds decoded while they
// play.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <opus/opusfile.h>
#include <vorbis/vorbisfile.h>

#include "kit/file_stream.h"
#include "kit/mixer.h"

namespace {

// ---------------------------------------------------------------- byte sources

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

size_t MemoryRead(MemorySource* m, void* out, size_t bytes) {
    size_t left = m->size - m->position;
    if (bytes > left) bytes = left;
    if (bytes) std::memcpy(out, m->data + m->position, bytes);
    m->position += bytes;
    return bytes;
}

int MemorySeek(MemorySource* m, int64_t offset, int whence) {
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<int64_t>(m->position)
                   : whence == SEEK_END ? static_cast<int64_t>(m->size)
                                        : -1;
    if (base < 0) return -1;
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(m->size)) return -1;
    m->position = static_cast<size_t>(target);
    return 0;
}

struct Source {
    KitFile* file; // when reading the kit's stream
    MemorySource memory;
};

size_t SourceRead(Source* s, void* out, size_t bytes) {
    return s->file ? KitFileRead(s->file, out, bytes) : MemoryRead(&s->memory, out, bytes);
}
int SourceSeek(Source* s, int64_t offset, int whence) {
    return s->file ? KitFileSeek(s->file, offset, whence) : MemorySeek(&s->memory, offset, whence);
}
int64_t SourceTell(Source* s) {
    return s->file ? KitFileTell(s->file) : static_cast<int64_t>(s->memory.position);
}

// vorbisfile callbacks
size_t VorbisRead(void* out, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    return SourceRead(static_cast<Source*>(source), out, size * count) / size;
}
int VorbisSeek(void* source, ogg_int64_t offset, int whence) {
    return SourceSeek(static_cast<Source*>(source), offset, whence);
}
int VorbisClose(void*) {
    return 0;
} // the source's owner closes it
long VorbisTell(void* source) {
    return static_cast<long>(SourceTell(static_cast<Source*>(source)));
}

// opusfile callbacks
int OpusRead(void* source, unsigned char* out, int bytes) {
    if (bytes <= 0) return 0;
    return static_cast<int>(
        SourceRead(static_cast<Source*>(source), out, static_cast<size_t>(bytes)));
}
int OpusSeek(void* source, opus_int64 offset, int whence) {
    return SourceSeek(static_cast<Source*>(source), offset, whence);
}
opus_int64 OpusTell(void* source) {
    return SourceTell(static_cast<Source*>(source));
}
int OpusClose(void*) {
    return 0;
}

// "LOOPSTART=123" as a frame count; -1 when absent or not a plain non-negative number.
int64_t ParseFrameTag(const char* value) {
    if (!value || !*value) return -1;
    int64_t n = 0;
    for (const char* p = value; *p; p++) {
        if (*p < '0' || *p > '9') return -1;
        n = n * 10 + (*p - '0');
        if (n > (int64_t{1} << 40)) return -1;
    }
    return n;
}

int16_t FloatToSample(float x) {
    float scaled = x * 32768.0f;
    if (!(scaled > -32768.0f)) return -32768; // also catches NaN
    if (scaled >= 32767.0f) return 32767;
    return static_cast<int16_t>(std::lrintf(scaled));
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

struct SoundDecoder {
    SoundCodec codec;
    Source source;
    OggVorbis_File vorbis;
    OggOpusFile* opus;
    SoundInfo info;
};

namespace {

SoundDecoder* DecoderOpen(SoundCodec codec, const Source& source) {
    SoundDecoder* d = new SoundDecoder{};
    d->codec = codec;
    d->source = source;
    if (codec == SoundCodec::kVorbis) {
        ov_callbacks callbacks = {VorbisRead, VorbisSeek, VorbisClose, VorbisTell};
        if (ov_open_callbacks(&d->source, &d->vorbis, nullptr, 0, callbacks) != 0) {
            delete d;
            return nullptr;
        }
        vorbis_info* vi = ov_info(&d->vorbis, -1);
        ogg_int64_t total = ov_pcm_total(&d->vorbis, -1);
        if (!vi || vi->channels < 1 || vi->rate < 1 || vi->rate > 384000 || total <= 0 ||
            ov_seekable(&d->vorbis) == 0) {
            ov_clear(&d->vorbis);
            delete d;
            return nullptr;
        }
        d->info.rate = static_cast<int>(vi->rate);
        d->info.channels = vi->channels >= 2 ? 2 : 1;
        d->info.frames = total;
        vorbis_comment* vc = ov_comment(&d->vorbis, -1);
        d->info.loop_start = vc ? ParseFrameTag(vorbis_comment_query(vc, "LOOPSTART", 0)) : -1;
        d->info.loop_length = vc ? ParseFrameTag(vorbis_comment_query(vc, "LOOPLENGTH", 0)) : -1;
        return d;
    }
    OpusFileCallbacks callbacks = {OpusRead, OpusSeek, OpusTell, OpusClose};
    int error = 0;
    d->opus = op_open_callbacks(&d->source, &callbacks, nullptr, 0, &error);
    if (!d->opus) {
        delete d;
        return nullptr;
    }
    ogg_int64_t total = op_pcm_total(d->opus, -1);
    if (total <= 0 || !op_seekable(d->opus)) {
        op_free(d->opus);
        delete d;
        return nullptr;
    }
    d->info.rate = 48000; // opusfile always decodes at 48 kHz
    d->info.channels = 2;
    d->info.frames = total;
    const OpusTags* tags = op_tags(d->opus, -1);
    d->info.loop_start = tags ? ParseFrameTag(opus_tags_query(tags, "LOOPSTART", 0)) : -1;
    d->info.loop_length = tags ? ParseFrameTag(opus_tags_query(tags, "LOOPLENGTH", 0)) : -1;
    return d;
}

} // namespace

SoundDecoder* DecoderOpenFile(SoundCodec codec, KitFile* file) {
    if (!file || codec == SoundCodec::kPcm) return nullptr;
    Source source{};
    source.file = file;
    return DecoderOpen(codec, source);
}

SoundDecoder* DecoderOpenMemory(SoundCodec codec, const uint8_t* data, size_t size) {
    if (!data || codec == SoundCodec::kPcm) return nullptr;
    Source source{};
    source.memory = {data, size, 0};
    return DecoderOpen(codec, source);
}

void DecoderClose(SoundDecoder* d) {
    if (!d) return;
    if (d->codec == SoundCodec::kVorbis) ov_clear(&d->vorbis);
    if (d->codec == SoundCodec::kOpus) op_free(d->opus);
    delete d;
}

SoundInfo DecoderInfo(const SoundDecoder* d) {
    return d->info;
}

bool DecoderSeek(SoundDecoder* d, int64_t frame) {
    if (!d) return false;
    if (d->codec == SoundCodec::kVorbis) return ov_pcm_seek(&d->vorbis, frame) == 0;
    return op_pcm_seek(d->opus, frame) == 0;
}

int DecoderRead(SoundDecoder* d, int16_t* stereo, int max_frames) {
    if (!d || max_frames <= 0) return 0;
    if (d->codec == SoundCodec::kOpus) {
        // A hole in the data (a lost page) is skipped; any other error ends the stream.
        for (int tries = 0; tries < 8; tries++) {
            int got = op_read_stereo(d->opus, stereo, max_frames * 2);
            if (got == OP_HOLE) continue;
            return got > 0 ? got : 0;
        }
        return 0;
    }
    for (int tries = 0; tries < 8; tries++) {
        float** pcm = nullptr;
        int section = 0;
        long got = ov_read_float(&d->vorbis, &pcm, max_frames, &section);
        if (got == OV_HOLE) continue;
        if (got <= 0) return 0;
        vorbis_info* vi = ov_info(&d->vorbis, section);
        int channels = vi ? vi->channels : 1;
        const float* left = pcm[0];
        const float* right = channels >= 2 ? pcm[1] : pcm[0];
        for (long i = 0; i < got; i++) {
            stereo[2 * i] = FloatToSample(left[i]);
            stereo[2 * i + 1] = FloatToSample(right[i]);
        }
        return static_cast<int>(got);
    }
    return 0;
}

bool SniffSoundCodec(const uint8_t* head, size_t size, bool* is_wave, SoundCodec* codec) {
    *is_wave = false;
    *codec = SoundCodec::kPcm;
    if (size >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        *is_wave = true;
        return true;
    }
    // The first Ogg page holds exactly the codec's identification header.
    if (size < 28 + 8 || std::memcmp(head, "OggS", 4) != 0) return false;
    size_t segments = head[26];
    size_t body = 27 + segments;
    if (size < body + 8) return false;
    if (std::memcmp(head + body, "\x01vorbis", 7) == 0) {
        *codec = SoundCodec::kVorbis;
        return true;
    }
    if (std::memcmp(head + body, "OpusHead", 8) == 0) {
        *codec = SoundCodec::kOpus;
        return true;
    }
    return false;
}

bool DecodeWave(const uint8_t* bytes, size_t size, std::vector<int16_t>* pcm, int* rate,
                int* channels) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    bool have_format = false;
    int format_channels = 0, bits = 0;
    uint32_t format_rate = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = bytes + at;
        uint32_t length = Le32(chunk + 4);
        size_t body = at + 8;
        size_t available = size - body;
        size_t usable = length < available ? length : available; // a short last chunk
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (usable < 16) return false;
            uint16_t tag = Le16(chunk + 8);
            if (tag == 0xFFFE && usable >= 40) tag = Le16(chunk + 8 + 24); // extensible
            if (tag != 1) return false;
            format_channels = Le16(chunk + 10);
            format_rate = Le32(chunk + 12);
            bits = Le16(chunk + 22);
            if ((format_channels != 1 && format_channels != 2) || (bits != 8 && bits != 16) ||
                format_rate < 1 || format_rate > 384000)
                return false;
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) return false;
            size_t frame_bytes = static_cast<size_t>(format_channels) * (bits / 8);
            size_t frames = usable / frame_bytes;
            if (frames == 0) return false;
            pcm->resize(frames * format_channels);
            const uint8_t* p = bytes + body;
            if (bits == 16) {
                for (size_t i = 0; i < pcm->size(); i++)
                    (*pcm)[i] = static_cast<int16_t>(Le16(p + 2 * i));
            } else {
                for (size_t i = 0; i < pcm->size(); i++)
                    (*pcm)[i] = static_cast<int16_t>((p[i] - 128) * 256);
            }
            *rate = static_cast<int>(format_rate);
            *channels = format_channels;
            return true;
        }
        if (length > available) break;
        at = body + length + (length & 1);
    }
    return false;
}

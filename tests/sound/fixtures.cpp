/*
 * Builds test audio in memory and supplies the expected samples to compare it with. A seeded
 * signal goes through one of the container writers to become the bytes of a WAV, Vorbis or Opus
 * file; the Vorbis bytes can be decoded again for a reference that includes the codec's losses.
 * The helpers at the end pull output from the kit's mixer and bring the reference to the same
 * stereo layout and gain, so the two can be compared sample by sample. Samples are interleaved
 * 16-bit throughout, and a frame is one sample for each channel.
 */
#include "tests/sound/fixtures.h"

#include <cmath>
#include <cstring>
#include <ogg/ogg.h>
#include <opus/opus.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "kit/mixer.h"

namespace {

// Low byte first, whatever the host's byte order; bits above 16 are dropped, so a negative sample
// cast to uint16_t keeps its pattern.
void Put16(std::string& s, uint32_t v) {
    s += char(v & 255);
    s += char((v >> 8) & 255);
}
// Low half first: 48000 (0xBB80) becomes the bytes 80 BB 00 00.
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

} // namespace

// The same arguments repeat the same signal. The weights 0.8 and 0.2 add up to 1, so no sample
// exceeds the amplitude, which must itself fit in 16 bits.
std::vector<int16_t> TestSignal(int channels, int frames, uint32_t seed, int amplitude) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
    uint32_t state = seed * 2654435761u + 1;
    for (int i = 0; i < frames; i++) {
        for (int c = 0; c < channels; c++) {
            // Stepped for each sample of each channel, so the channels get different noise as well
            // as different tones.
            state = state * 1664525u + 1013904223u;
            // A tone that glides plus a little noise: codecs keep it, and no two stretches
            // of it look alike.
            double t = i / 44100.0;
            // The phase grows with t squared, so the pitch rises by 600 Hz a second: channel 0
            // starts at 220 Hz and reaches 520 Hz after half a second.
            double tone = std::sin(2 * M_PI * (220 + 300 * t + 40 * c) * t);
            // The upper 16 bits, 0 to 65535, are mapped to -1 up to just below 1.
            double noise = static_cast<int32_t>(state >> 16) / 32768.0 - 1.0;
            out[static_cast<size_t>(i) * channels + c] =
                static_cast<int16_t>(amplitude * (0.8 * tone + 0.2 * noise));
        }
    }
    return out;
}

std::string MakeWave(const std::vector<int16_t>& frames, int channels, int rate, int bits) {
    std::string data;
    for (int16_t v : frames) {
        if (bits == 16) {
            Put16(data, static_cast<uint16_t>(v));
        } else {
            // 8-bit WAV samples are unsigned with silence at 128: -32768 gives 0, 0 gives 128 and
            // 32767 gives 255.
            data += char((v >> 8) + 128);
        }
    }
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make 36.
    Put32(out, static_cast<uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(out, static_cast<uint32_t>(channels * bits / 8));
    Put16(out, static_cast<uint32_t>(bits));
    out += "data";
    Put32(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

std::string MakeVorbis(const std::vector<int16_t>& frames, int channels, int rate,
                       const std::vector<std::string>& comments) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const std::string& c : comments) vorbis_comment_add(&vc, c.c_str());
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The fixed serial number keeps the pages from differing between runs.
    ogg_stream_init(&os, 20261219);
    ogg_packet header, header_comments, header_code;
    // A decoder needs these three headers, in this order, before any audio; the flush below ends
    // their last page so that audio starts on a new one.
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comments, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comments);
    ogg_stream_packetin(&os, &header_code);
    std::string out;
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);

    int total = static_cast<int>(frames.size()) / channels;
    int done = 0;
    bool finished = false;
    while (!finished) {
        // Feeds at most 1024 frames a turn: 22050 frames make 21 full blocks and one of 546, then
        // a turn with n = 0 ends the stream.
        int n = total - done < 1024 ? total - done : 1024;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buffer[c][i] = frames[static_cast<size_t>(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            // Writing zero frames tells the encoder that the input is over; the drain loop below
            // must still run once more to collect the last blocks.
            vorbis_analysis_wrote(&vd, 0);
            finished = true;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                // Pageout yields a page only once enough data has gathered, so the flush after the
                // loop is needed for the remainder.
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) AppendPage(out, page);
            }
        }
    }
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::string MakeOpus(const std::vector<int16_t>& frames, int channels,
                     const std::vector<std::string>& comments) {
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(48000, channels, OPUS_APPLICATION_AUDIO, &error);
    opus_int32 lookahead = 0;
    opus_encoder_ctl(encoder, OPUS_GET_LOOKAHEAD(&lookahead));
    ogg_stream_state os;
    ogg_stream_init(&os, 4242);
    std::string out;
    ogg_page page;

    std::string head = "OpusHead";
    head += char(1);
    head += char(channels);
    // The pre-skip: a player drops this many frames at the start, which removes the encoder's
    // delay.
    Put16(head, static_cast<uint32_t>(lookahead));
    Put32(head, 48000);
    Put16(head, 0);
    // Mapping family 0 covers mono and stereo only.
    head += char(0);
    std::string tags = "OpusTags";
    Put32(tags, 4);
    tags += "test";
    Put32(tags, static_cast<uint32_t>(comments.size()));
    for (const std::string& c : comments) {
        Put32(tags, static_cast<uint32_t>(c.size()));
        tags += c;
    }
    int64_t packet_number = 0;
    auto put_packet = [&](const std::string& bytes, int64_t granule, bool bos, bool eos) {
        ogg_packet packet{};
        // The cast is for libogg's non-const field; packetin copies the bytes, so a temporary
        // string may be passed.
        packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
        packet.bytes = static_cast<long>(bytes.size());
        packet.b_o_s = bos;
        packet.e_o_s = eos;
        packet.granulepos = granule;
        packet.packetno = packet_number++;
        ogg_stream_packetin(&os, &packet);
    };
    put_packet(head, 0, true, false);
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
    put_packet(tags, 0, false, false);
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);

    int total = static_cast<int>(frames.size()) / channels;
    // 960 frames are 20 ms at 48 kHz, a frame size Opus accepts; the tail is padded with zeros.
    std::vector<int16_t> block(960 * static_cast<size_t>(channels));
    unsigned char packet_bytes[4000];
    // Enough frames to carry the whole input past the encoder's look-ahead.
    for (int at = 0; at < total + lookahead; at += 960) {
        for (int i = 0; i < 960; i++)
            for (int c = 0; c < channels; c++) {
                int src = at + i;
                block[static_cast<size_t>(i) * channels + c] =
                    src < total ? frames[static_cast<size_t>(src) * channels + c] : 0;
            }
        int bytes = opus_encode(encoder, block.data(), 960, packet_bytes, sizeof packet_bytes);
        bool last = at + 960 >= total + lookahead;
        // The last granule trims the padding: with 1000 frames and a look-ahead of 312, the second
        // packet carries 1312 instead of 1920, and 1000 remain after the pre-skip.
        int64_t granule = last ? total + lookahead : at + 960;
        put_packet(std::string(reinterpret_cast<char*>(packet_bytes), static_cast<size_t>(bytes)),
                   granule, false, last);
        while (ogg_stream_pageout(&os, &page)) AppendPage(out, page);
    }
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
    ogg_stream_clear(&os);
    opus_encoder_destroy(encoder);
    return out;
}

namespace {
// A read position over a borrowed string, which must outlive the decoder; `at` never passes the
// string's size.
struct Memory {
    const std::string* bytes;
    size_t at;
};
// Follows fread: a read past the end is cut short, and 0 items means end of file.
size_t MemRead(void* out, size_t size, size_t count, void* m) {
    Memory* mem = static_cast<Memory*>(m);
    size_t want = size * count, left = mem->bytes->size() - mem->at;
    if (want > left) want = left;
    std::memcpy(out, mem->bytes->data() + mem->at, want);
    mem->at += want;
    return size ? want / size : 0;
}
int MemSeek(void* m, ogg_int64_t offset, int whence) {
    Memory* mem = static_cast<Memory*>(m);
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? int64_t(mem->at)
                                        : int64_t(mem->bytes->size());
    // The end itself is a valid position; a refused seek leaves the old one unchanged.
    if (base + offset < 0 || base + offset > int64_t(mem->bytes->size())) return -1;
    mem->at = static_cast<size_t>(base + offset);
    return 0;
}
long MemTell(void* m) {
    return static_cast<long>(static_cast<Memory*>(m)->at);
}
} // namespace

std::vector<int16_t> DecodeVorbisReference(const std::string& ogg, int* channels) {
    Memory mem{&ogg, 0};
    OggVorbis_File vf;
    // No close callback, as the string belongs to the caller.
    ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
    std::vector<int16_t> out;
    *channels = 0;
    // On failure the caller gets no samples and a channel count of 0.
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, callbacks) != 0) return out;
    *channels = ov_info(&vf, -1)->channels;
    for (;;) {
        float** pcm;
        int section;
        long got = ov_read_float(&vf, &pcm, 1024, &section);
        // Zero is the end of the stream and a negative value an error; either way the frames
        // decoded so far are returned.
        if (got <= 0) break;
        for (long i = 0; i < got; i++)
            for (int c = 0; c < *channels; c++) {
                float x = pcm[c][i] * 32768.0f;
                // Clamped before the conversion, since lossy decoding can overshoot full scale:
                // 1.0 scales to 32768 and is held at 32767.
                out.push_back(x >= 32767.0f    ? 32767
                              : x <= -32768.0f ? -32768
                                               : static_cast<int16_t>(std::lrintf(x)));
            }
    }
    ov_clear(&vf);
    return out;
}

std::vector<int16_t> Mix(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int at = 0; at < frames; at += 735) {
        // 2000 frames are mixed as 735, 735 and 530.
        int n = frames - at < 735 ? frames - at : 735;
        MixerMix(out.data() + 2 * at, n);
    }
    return out;
}

std::vector<int16_t> ToStereo(const std::vector<int16_t>& pcm, int channels) {
    if (channels == 2) return pcm;
    std::vector<int16_t> out;
    for (int16_t v : pcm) out.insert(out.end(), {v, v});
    return out;
}

int FirstDifference(const std::vector<int16_t>& mix, const std::vector<int16_t>& expected) {
    size_t n = mix.size() < expected.size() ? mix.size() : expected.size();
    // Two samples make a stereo frame, so samples 10 and 11 both report frame 5.
    for (size_t i = 0; i < n; i++)
        if (mix[i] != expected[i]) return static_cast<int>(i / 2);
    return mix.size() == expected.size() ? -1 : static_cast<int>(n / 2);
}

// An empty mix counts as silent.
bool Silent(const std::vector<int16_t>& mix) {
    for (int16_t v : mix)
        if (v != 0) return false;
    return true;
}

std::vector<int16_t> AtVolume(const std::vector<int16_t>& pcm, int volume) {
    std::vector<int16_t> out(pcm.size());
    int64_t gain = GainOfVolume(volume);
    // The gain is 16.16 fixed point, 65536 being unity. The shift rounds down, not towards zero:
    // at half gain 3 becomes 1 but -3 becomes -2.
    for (size_t i = 0; i < pcm.size(); i++) out[i] = static_cast<int16_t>((pcm[i] * gain) >> 16);
    return out;
}

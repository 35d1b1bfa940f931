/*
 * Scales float stereo buffers and encodes them as mono PCM or stereo Vorbis. On the Ogg path
 * samples enter the analysis state and come out as blocks, blocks become packets, packets go into
 * the Ogg stream, and finished pages are written to disk. The three header packets have to enter
 * the stream before the first audio packet. Both writers return false when the file cannot be
 * opened or closed.
 */
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void Put16(FILE* f, int v) {
    // Low byte first whatever the host's byte order, as RIFF requires. A negative sample keeps its
    // two's complement bits: -1 is written as FF FF.
    uint8_t b[2] = {uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF)};
    std::fwrite(b, 1, 2, f);
}

void Put32(FILE* f, uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

bool WritePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
}

} // namespace

void Normalise(Stereo& s, float peak) {
    // The small floor keeps the division finite for a silent buffer, which then stays silent.
    float m = 1e-6f;
    for (size_t i = 0; i < s.size(); ++i) m = std::max({m, std::fabs(s.l[i]), std::fabs(s.r[i])});
    float k = peak / m;
    for (size_t i = 0; i < s.size(); ++i) s.l[i] *= k, s.r[i] *= k;
}

bool WriteWav(const std::string& path, const Stereo& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Two bytes per frame, because both channels are mixed into one. The RIFF size counts what
    // follows its own field: 36 bytes of headers plus the samples.
    uint32_t frames = uint32_t(s.size()), bytes = frames * 2;
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, 1); // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (size_t i = 0; i < s.size(); ++i) {
        // The clamp keeps loud input from wrapping round in 16 bits; 1.0 becomes 32767 and -1.0
        // becomes -32767.
        float v = std::clamp(0.5f * (s.l[i] + s.r[i]), -1.0f, 1.0f);
        Put16(f, int(std::lround(v * 32767)));
    }
    return std::fclose(f) == 0;
}

bool WriteOgg(const std::string& path, const Stereo& s, long loop_start, long loop_length,
              const char* title) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title);
    vorbis_comment_add_tag(&vc, "ARTIST", "Vitralune");
    if (loop_start >= 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld", loop_start);
        vorbis_comment_add_tag(&vc, "LOOPSTART", buf);
        std::snprintf(buf, sizeof buf, "%ld", loop_length);
        vorbis_comment_add_tag(&vc, "LOOPLENGTH", buf);
    }
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x56495452); // a fixed serial: the same bytes on every run
    ogg_packet header, header_comments, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comments, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comments);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    ogg_packet packet;
    // Turns false at the first failed page, after which no more pages are written but the cleanup
    // still runs. The flush that follows forces out partly filled pages, so the audio starts on a
    // fresh page, as Vorbis in Ogg requires.
    bool ok = true;
    while (ogg_stream_flush(&os, &page)) ok = ok && WritePage(f, page);
    const size_t chunk = 4096;
    for (size_t pos = 0;; pos += chunk) {
        size_t n = pos < s.size() ? std::min(chunk, s.size() - pos) : 0;
        if (n == 0) {
            // Announcing zero samples marks the end of the input, so the loop below can drain the
            // last blocks. 10000 frames go in as 4096, 4096 and 1808, then this.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buf[0], &s.l[pos], n * sizeof(float));
            std::memcpy(buf[1], &s.r[pos], n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) ok = ok && WritePage(f, page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page)) ok = ok && WritePage(f, page);
    // Torn down in the reverse order of setup; vi goes last because the encoder state refers to
    // it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0 && ok;
}

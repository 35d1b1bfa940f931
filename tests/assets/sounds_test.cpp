// The music and effects: each file is there and plays through the kit, the music loops
// without a seam at the loop point the game sets, and the whole tree stays small.
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Music {
    const char* file;
    int loop_ms; // the loop point the game sets; -1 for the piece that plays once
};

constexpr Music kMusic[] = {
    {"bgm/d18_kuroneko.ogg", 5231},
    {"bgm/factory.ogg", 905},
    {"bgm/haro.ogg", 1305},
    {"bgm/scherzo.ogg", 305},
    {"bgm/trick.ogg", 1210},
    {"bgm/b05_Dotabata.ogg", 4610},
    {"bgm/d20_HeartBeatCrescendo.ogg", 3310},
    {"bgm/ten.ogg", -1},
};

constexpr const char* kEffects[] = {
    "sound/peg_menu_001.wav",    "sound/peg_menu_002.wav",    "sound/glass_warp_001.wav",
    "sound/glass_fut_001.wav",   "sound/glass_fut_002.wav",   "sound/glass_bomb_001.wav",
    "sound/glass_make_001.wav",  "sound/glass_punch_001.wav", "sound/glass_punch_002.wav",
    "sound/glass_punch_003.wav", "sound/glass_item_001.wav",  "sound/glass_hit_001.wav",
    "sound/glass_Jelly_001.wav", "sound/glass_break_001.wav", "sound/glass_bomb_002.wav",
    "sound/glass_elev_001.wav",  "sound/glass_break_002.wav", "sound/glass_hit_002.wav",
};

struct Decoded {
    int rate = 0, channels = 0;
    long loop_start = -1, loop_length = -1;
    std::vector<float> left, right;
};

long Tag(vorbis_comment* vc, const char* name) {
    const char* v = vorbis_comment_query(vc, name, 0);
    return v ? std::atol(v) : -1;
}

bool Decode(const std::string& path, Decoded& d) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    vorbis_info* vi = ov_info(&vf, -1);
    d.rate = int(vi->rate), d.channels = vi->channels;
    d.loop_start = Tag(ov_comment(&vf, -1), "LOOPSTART");
    d.loop_length = Tag(ov_comment(&vf, -1), "LOOPLENGTH");
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        d.left.insert(d.left.end(), pcm[0], pcm[0] + n);
        d.right.insert(d.right.end(), pcm[vi->channels > 1 ? 1 : 0],
                       pcm[vi->channels > 1 ? 1 : 0] + n);
    }
    ov_clear(&vf);
    return true;
}

class SoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        ASSERT_EQ(DxLib_Init(), 0);
    }
    void TearDown() override {
        DxLib_End();
        HeadlessReset();
    }
    TempGameDir dir;
};

std::string GamePath(const char* path) {
    return std::string("game_files/") + path;
}

TEST_F(SoundsTest, EveryFileLoadsThroughTheKit) {
    for (const Music& m : kMusic)
        EXPECT_GT(LoadSoundMem(GamePath(m.file).c_str(), 3, -1), 0) << m.file;
    for (const char* e : kEffects) EXPECT_GT(LoadSoundMem(GamePath(e).c_str(), 3, -1), 0) << e;
}

TEST_F(SoundsTest, MusicLoopsWithoutASeamAtTheGamesLoopPoint) {
    for (const Music& m : kMusic) {
        SCOPED_TRACE(m.file);
        Decoded d;
        ASSERT_TRUE(Decode(GamePath(m.file), d));
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, 2);
        const long frames = long(d.left.size());
        EXPECT_GE(frames, 30L * 44100);
        EXPECT_LE(frames, 90L * 44100);
        if (m.loop_ms < 0) {
            // Played once: no loop tags, and it ends in silence rather than cut off.
            EXPECT_EQ(d.loop_start, -1);
            float tail = 0;
            for (long i = frames - 4410; i < frames; ++i)
                tail = std::max({tail, std::fabs(d.left[i]), std::fabs(d.right[i])});
            EXPECT_LT(tail, 0.01f);
            continue;
        }
        // The kit turns the game's milliseconds into frames by rounding down.
        const long loop = long(m.loop_ms) * 44100 / 1000;
        EXPECT_EQ(d.loop_start, loop);
        // The loop ends where its tag says, at most at the end of the file (a file may run on
        // a little past it; the game jumps back before that is heard).
        const long end = d.loop_start + d.loop_length;
        ASSERT_GT(d.loop_length, 0);
        ASSERT_LE(end, frames);
        // What plays up to the jump back must match what led into the loop point the first
        // time, and the jump itself must not step. The codec keeps the waveform of tones but
        // only the colour of noise (cymbals, snares), so both are compared through a 16-frame
        // average; and it smears the attack at the loop point a few milliseconds backwards,
        // differently each time, so the last 768 frames are left to the step check.
        auto smooth = [&](const std::vector<float>& ch, long at) {
            float sum = 0;
            for (long j = at - 15; j <= at; ++j) sum += ch[size_t(j)];
            return sum / 16;
        };
        double diff = 0, level = 0;
        for (int k = 768; k < 2048; ++k) {
            for (const std::vector<float>* ch : {&d.left, &d.right}) {
                float a = smooth(*ch, end - k), b = smooth(*ch, loop - k);
                diff += (a - b) * (a - b);
                level += a * a;
            }
        }
        diff = std::sqrt(diff / (2 * 1280)), level = std::sqrt(level / (2 * 1280));
        EXPECT_LT(diff, 0.003 + 0.25 * level) << "level " << level;
        float step = std::fabs(d.left[end - 1] - d.left[loop]);
        float natural = std::fabs(d.left[loop] - d.left[loop - 1]);
        EXPECT_LT(step, natural + 0.03f);
        // And the piece is not silent.
        float peak = 0;
        for (float v : d.left) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
    }
}

TEST_F(SoundsTest, EffectsAreShortSixteenBitPcm) {
    for (const char* e : kEffects) {
        SCOPED_TRACE(e);
        std::string bytes = dir.read(GamePath(e));
        ASSERT_GE(bytes.size(), 44u);
        auto le16 = [&](size_t at) {
            return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8;
        };
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(le16(20), 1);  // PCM
        EXPECT_EQ(le16(34), 16); // bits
        size_t seconds_x10 = (bytes.size() - 44) * 10 / (44100 * 2 * size_t(le16(22)));
        EXPECT_LE(seconds_x10, 15u);
    }
}

TEST(GameFiles, TheWholeTreeStaysUnderTwelveMegabytes) {
    std::filesystem::path root = std::filesystem::path(BuiltGameDir()) / "game_files";
    ASSERT_TRUE(std::filesystem::exists(root));
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LT(total, 12u * 1024 * 1024);
}

} // namespace

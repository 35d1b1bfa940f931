// How the music and effects measure, as a player hears them at the default volumes (both
// steps 8, so the kit scales music and effects alike and the files compare as they stand):
// no DC offset, the pieces equally loud, effects above the music but never far above it,
// the big events louder than the small ones, and no hiss at the top of the band.
#include "tests/support/game_dir.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Samples {
    int rate = 0;
    std::vector<float> left, right; // a mono file has both the same, as the mixer plays it
};

std::string GameFile(const std::string& name) {
    return std::string(BuiltGameDir()) + "/game_files/" + name;
}

bool DecodeOgg(const std::string& path, Samples& s) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    vorbis_info* vi = ov_info(&vf, -1);
    s.rate = int(vi->rate);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        s.left.insert(s.left.end(), pcm[0], pcm[0] + n);
        s.right.insert(s.right.end(), pcm[vi->channels - 1], pcm[vi->channels - 1] + n);
    }
    ov_clear(&vf);
    return !s.left.empty();
}

// The generator's effects: a 44-byte header, then 16-bit PCM.
bool ReadWav(const std::string& path, Samples& s) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 46) return false;
    auto u16 = [&](size_t at) {
        return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8;
    };
    const int channels = u16(22);
    s.rate = u16(24) | u16(26) << 16;
    if (channels < 1 || channels > 2 || u16(34) != 16) return false;
    for (size_t at = 44; at + 2 * size_t(channels) <= bytes.size(); at += 2 * size_t(channels)) {
        s.left.push_back(int16_t(u16(at)) / 32768.0f);
        s.right.push_back(int16_t(u16(at + 2 * size_t(channels - 1))) / 32768.0f);
    }
    return !s.left.empty();
}

// Loudness as the ear weighs it (the K-weighting of broadcast meters: a shelf that lifts
// the presence band and a high-pass below 40 Hz), per window of `window` seconds moved on
// in tenths of a window; a sound shorter than the window counts as followed by silence.
std::vector<double> WindowLoudness(const Samples& s, double window) {
    struct Biquad {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
        double Run(double x) {
            double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    const double pi = 3.141592653589793;
    double k = std::tan(pi * 1681.974450955533 / s.rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                       (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                       (1 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / s.rate), q = 0.5003270373238773, a0 = 1 + k / q + k * k;
    const Biquad low_cut{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    Biquad filters[4] = {shelf, low_cut, shelf, low_cut};
    std::vector<double> sum(s.left.size() + 1, 0.0);
    for (size_t i = 0; i < s.left.size(); ++i) {
        double l = filters[1].Run(filters[0].Run(s.left[i]));
        double r = filters[3].Run(filters[2].Run(s.right[i]));
        sum[i + 1] = sum[i] + l * l + r * r;
    }
    const size_t w = size_t(window * s.rate), hop = std::max<size_t>(1, w / 10);
    std::vector<double> out;
    for (size_t at = 0; at == 0 || at + w <= s.left.size(); at += hop) {
        double energy = sum[std::min(at + w, s.left.size())] - sum[at];
        out.push_back(-0.691 + 10 * std::log10(energy / double(w) + 1e-12));
    }
    return out;
}

double Loudest(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The share of the sound's energy above `hz`, in dB, from the spectra of 4096-frame slices.
double EnergyAbove(const Samples& s, double hz) {
    constexpr size_t n = 4096;
    double above = 0, total = 0;
    std::vector<std::complex<double>> a(n);
    for (size_t start = 0; start < s.left.size(); start += n / 2) {
        for (size_t i = 0; i < n; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * 3.141592653589793 * double(i) / n);
            size_t at = start + i;
            a[i] = at < s.left.size() ? 0.5 * (s.left[at] + s.right[at]) * hann : 0.0;
        }
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> step = std::polar(1.0, -2 * 3.141592653589793 / double(len));
            for (size_t i = 0; i < n; i += len) {
                std::complex<double> w = 1;
                for (size_t j = 0; j < len / 2; ++j, w *= step) {
                    std::complex<double> u = a[i + j], v = a[i + j + len / 2] * w;
                    a[i + j] = u + v, a[i + j + len / 2] = u - v;
                }
            }
        }
        for (size_t bin = 1; bin < n / 2; ++bin) {
            double e = std::norm(a[bin]);
            total += e;
            if (double(bin) * s.rate / n > hz) above += e;
        }
    }
    return 10 * std::log10(above / total + 1e-12);
}

double Mean(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += x;
    return sum / double(v.size());
}

constexpr const char* kMusic[] = {
    "bgm/d18_kuroneko.ogg",
    "bgm/factory.ogg",
    "bgm/haro.ogg",
    "bgm/scherzo.ogg",
    "bgm/trick.ogg",
    "bgm/b05_Dotabata.ogg",
    "bgm/d20_HeartBeatCrescendo.ogg",
    "bgm/ten.ogg",
};

enum Effect {
    CURSOR,
    DECIDE,
    WARP,
    CLIMB,
    LAND,
    PLAYER_BREAK,
    MAKE,
    PUNCH_SWING,
    PUNCH_HIT,
    PUNCH_BIG,
    STONE,
    CHIP_HIT,
    JELLY,
    CHIP_BREAK,
    BOMB,
    ELEVATOR,
    SWEEP,
    SPIKES,
    EFFECT_COUNT
};

constexpr const char* kEffects[EFFECT_COUNT] = {
    "sound/peg_menu_001.wav",    "sound/peg_menu_002.wav",    "sound/glass_warp_001.wav",
    "sound/glass_fut_001.wav",   "sound/glass_fut_002.wav",   "sound/glass_bomb_001.wav",
    "sound/glass_make_001.wav",  "sound/glass_punch_001.wav", "sound/glass_punch_002.wav",
    "sound/glass_punch_003.wav", "sound/glass_item_001.wav",  "sound/glass_hit_001.wav",
    "sound/glass_Jelly_001.wav", "sound/glass_break_001.wav", "sound/glass_bomb_002.wav",
    "sound/glass_elev_001.wav",  "sound/glass_break_002.wav", "sound/glass_hit_002.wav",
};

class SoundLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        music_ = new std::vector<Samples>(std::size(kMusic));
        effects_ = new std::vector<Samples>(EFFECT_COUNT);
        for (size_t i = 0; i < std::size(kMusic); ++i)
            if (!DecodeOgg(GameFile(kMusic[i]), (*music_)[i])) (*music_)[i] = Samples{};
        for (size_t i = 0; i < EFFECT_COUNT; ++i)
            if (!ReadWav(GameFile(kEffects[i]), (*effects_)[i])) (*effects_)[i] = Samples{};
    }
    static void TearDownTestSuite() {
        delete music_;
        delete effects_;
    }
    void SetUp() override {
        for (size_t i = 0; i < music_->size(); ++i)
            ASSERT_FALSE((*music_)[i].left.empty()) << kMusic[i];
        for (size_t i = 0; i < effects_->size(); ++i)
            ASSERT_FALSE((*effects_)[i].left.empty()) << kEffects[i];
    }
    static std::vector<Samples>* music_;
    static std::vector<Samples>* effects_;
};

std::vector<Samples>* SoundLevels::music_ = nullptr;
std::vector<Samples>* SoundLevels::effects_ = nullptr;

TEST_F(SoundLevels, NothingCarriesADcOffset) {
    // An offset steps the speaker with a thump each time a sound starts or stops.
    for (size_t i = 0; i < music_->size(); ++i) {
        EXPECT_LT(std::fabs(Mean((*music_)[i].left)), 0.003) << kMusic[i];
        EXPECT_LT(std::fabs(Mean((*music_)[i].right)), 0.003) << kMusic[i];
    }
    for (size_t i = 0; i < effects_->size(); ++i)
        EXPECT_LT(std::fabs(Mean((*effects_)[i].left)), 0.003) << kEffects[i];
}

TEST_F(SoundLevels, ThePiecesAreEquallyLoudWithHeadroom) {
    std::vector<double> rms;
    for (size_t i = 0; i < music_->size(); ++i) {
        const Samples& s = (*music_)[i];
        double sum = 0, peak = 0;
        for (size_t k = 0; k < s.left.size(); ++k) {
            sum += 0.5 * (s.left[k] * s.left[k] + s.right[k] * s.right[k]);
            peak = std::max({peak, double(std::fabs(s.left[k])), double(std::fabs(s.right[k]))});
        }
        rms.push_back(10 * std::log10(sum / double(s.left.size())));
        EXPECT_LT(peak, 0.95) << kMusic[i];
        EXPECT_GT(rms.back(), -21.0) << kMusic[i];
        EXPECT_LT(rms.back(), -15.0) << kMusic[i];
    }
    EXPECT_LT(*std::max_element(rms.begin(), rms.end()) - *std::min_element(rms.begin(), rms.end()),
              2.0);
}

TEST_F(SoundLevels, EffectsStandAboveTheMusicButNotFarAbove) {
    // Against the music's typical 50 ms loudness: 3 dB over it at least to be heard through
    // it, 12 dB at most not to startle.
    double typical = 0;
    for (const Samples& s : *music_) typical += Median(WindowLoudness(s, 0.05));
    typical /= double(music_->size());
    for (size_t i = 0; i < effects_->size(); ++i) {
        double loudest = Loudest(WindowLoudness((*effects_)[i], 0.05));
        EXPECT_GT(loudest, typical + 3) << kEffects[i];
        EXPECT_LT(loudest, typical + 12) << kEffects[i];
    }
}

TEST_F(SoundLevels, BigEventsSoundBiggerThanSmallOnes) {
    struct Pair {
        Effect softer, louder;
    };
    // Over 400 ms, the span the ear sums a short sound over.
    constexpr Pair kPairs[] = {
        {CURSOR, DECIDE},         {DECIDE, BOMB},         {CHIP_HIT, CHIP_BREAK},
        {CHIP_BREAK, BOMB},       {PUNCH_HIT, PUNCH_BIG}, {PUNCH_BIG, BOMB},
        {PUNCH_SWING, PUNCH_HIT}, {SWEEP, CHIP_BREAK},    {CLIMB, PLAYER_BREAK},
    };
    for (const Pair& p : kPairs) {
        double softer = Loudest(WindowLoudness((*effects_)[p.softer], 0.4));
        double louder = Loudest(WindowLoudness((*effects_)[p.louder], 0.4));
        EXPECT_GT(louder, softer + 1) << kEffects[p.softer] << " against " << kEffects[p.louder];
    }
    // And the bomb rings on after a chip's break is over.
    auto length = [](const Samples& s) {
        std::vector<double> l = WindowLoudness(s, 0.01);
        double top = Loudest(l);
        size_t last = 0;
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i] > top - 40) last = i;
        return double(last) * 0.001;
    };
    EXPECT_GT(length((*effects_)[BOMB]), 2 * length((*effects_)[CHIP_BREAK]));
    EXPECT_LT(length((*effects_)[CURSOR]), 0.1);
}

TEST_F(SoundLevels, NoHissAtTheTopOfTheBand) {
    for (size_t i = 0; i < effects_->size(); ++i)
        EXPECT_LT(EnergyAbove((*effects_)[i], 16000), -25.0) << kEffects[i];
}

} // namespace

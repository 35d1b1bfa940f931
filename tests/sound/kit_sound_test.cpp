// The kit's sound operations, heard through the mixer: loading by content, loops, voices,
// volume, resampling and what broken files do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/mixer.h"
#include "kit/sound_internal.h"
#include "tests/sound/fixtures.h"
#include "tests/support/game_dir.h"

namespace {

class KitSound : public ::testing::Test {
  protected:
    TempGameDir dir{false};
    void TearDown() override { KitSoundShutdown(); }
    int Load(const std::string& name, const std::string& bytes, int type = 0, int buffers = 3) {
        dir.write(name, bytes);
        SetCreateSoundDataType(type);
        return LoadSoundMem(name.c_str(), buffers, -1);
    }
};

enum class Kind { kWave, kVorbis };

struct LoopCase {
    const char* name;
    Kind kind;
    int channels;
    int type;
    bool loop_by_tags; // else SetLoopPosSoundMem(250 ms)
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class KitSoundLoop : public KitSound, public ::testing::WithParamInterface<LoopCase> {};

// A looping sound plays whole once, then the stretch from its loop point to its loop end
// again and again, with no frame lost or doubled at the seams.
TEST_P(KitSoundLoop, RepeatsFromTheLoopPointSampleExact) {
    const LoopCase& c = GetParam();
    const int frames = 20000;
    std::vector<int16_t> signal = TestSignal(c.channels, frames, 7);
    std::vector<std::string> tags;
    int64_t loop_start = 11025, loop_end = frames; // 250 ms at 44100 Hz
    if (c.loop_by_tags) {
        tags = {"LOOPSTART=7000", "LOOPLENGTH=9000"};
        loop_start = 7000;
        loop_end = 16000;
    }
    std::string bytes = c.kind == Kind::kWave ? MakeWave(signal, c.channels, 44100, 16)
                                              : MakeVorbis(signal, c.channels, 44100, tags);
    std::vector<int16_t> reference = signal;
    if (c.kind == Kind::kVorbis) {
        int channels = 0;
        reference = DecodeVorbisReference(bytes, &channels);
        ASSERT_EQ(channels, c.channels);
        ASSERT_EQ(reference.size(), signal.size());
    }
    reference = ToStereo(reference, c.channels);

    int handle = Load("music.ogg", bytes, c.type);
    ASSERT_GT(handle, 0);
    if (!c.loop_by_tags) {
        ASSERT_EQ(SetLoopPosSoundMem(250, handle), 0);
    }
    ASSERT_EQ(PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE), 0);

    std::vector<int16_t> expected(reference.begin(), reference.begin() + 2 * loop_end);
    for (int round = 0; round < 3; round++)
        expected.insert(expected.end(), reference.begin() + 2 * loop_start,
                        reference.begin() + 2 * loop_end);
    std::vector<int16_t> mix = Mix(static_cast<int>(expected.size() / 2));
    EXPECT_EQ(FirstDifference(mix, expected), -1);
    EXPECT_EQ(CheckSoundMem(handle), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, KitSoundLoop,
                         ::testing::Values(LoopCase{"WaveStereo", Kind::kWave, 2, 0, false},
                                           LoopCase{"WaveMonoPacked", Kind::kWave, 1, 2, false},
                                           LoopCase{"VorbisDecoded", Kind::kVorbis, 2, 0, false},
                                           LoopCase{"VorbisStreamed", Kind::kVorbis, 2, 2, false},
                                           LoopCase{"VorbisTagsDecoded", Kind::kVorbis, 1, 0, true},
                                           LoopCase{"VorbisTagsStreamed", Kind::kVorbis, 2, 2,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Played once, a sound ends on its last frame (its loop point does not matter) and the
// mix falls silent; for a streamed sound as for a decoded one.
TEST_F(KitSound, PlayOnceEndsOnTheLastFrame) {
    std::vector<int16_t> signal = TestSignal(2, 3000, 3);
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        std::string ogg = MakeVorbis(signal, 2, 44100);
        int channels;
        std::vector<int16_t> reference = DecodeVorbisReference(ogg, &channels);
        int handle = Load("once.ogg", ogg, type);
        ASSERT_GT(handle, 0);
        SetLoopPosSoundMem(20, handle);
        PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
        std::vector<int16_t> mix = Mix(2999);
        EXPECT_EQ(CheckSoundMem(handle), 1);
        std::vector<int16_t> last = Mix(1);
        EXPECT_EQ(CheckSoundMem(handle), 0);
        mix.insert(mix.end(), last.begin(), last.end());
        EXPECT_EQ(FirstDifference(mix, reference), -1);
        EXPECT_TRUE(Silent(Mix(2000)));
        // And it can be played again from its start.
        PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
        std::vector<int16_t> again = Mix(3000);
        EXPECT_EQ(FirstDifference(again, reference), -1);
        DeleteSoundMem(handle);
    }
}

// Playing a sound again while it sounds starts another voice, up to its buffers; past
// them the voice that started first is taken over. From the top restarts at frame 0.
TEST_F(KitSound, VoicesUpToTheBufferCount) {
    std::vector<int16_t> signal = TestSignal(2, 4000, 11, 6000);
    int handle = Load("se.wav", MakeWave(signal, 2, 44100, 16), 0, 2);
    ASSERT_GT(handle, 0);
    auto at = [&](int frame, int channel) {
        return frame < 4000 ? signal[static_cast<size_t>(frame) * 2 + channel] : 0;
    };
    PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE); // voice A at 0
    Mix(100);
    PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE); // voice B at 100
    std::vector<int16_t> both = Mix(100);
    std::vector<int16_t> expected;
    for (int i = 0; i < 100; i++)
        for (int ch = 0; ch < 2; ch++) expected.push_back(int16_t(at(100 + i, ch) + at(i, ch)));
    EXPECT_EQ(FirstDifference(both, expected), -1);

    PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE); // takes over A: B at 200, C at 0
    std::vector<int16_t> taken = Mix(100);
    expected.clear();
    for (int i = 0; i < 100; i++)
        for (int ch = 0; ch < 2; ch++) expected.push_back(int16_t(at(100 + i, ch) + at(i, ch)));
    EXPECT_EQ(FirstDifference(taken, expected), -1);

    StopSoundMem(handle);
    EXPECT_EQ(CheckSoundMem(handle), 0);
    EXPECT_TRUE(Silent(Mix(100)));

    int single = Load("one.wav", MakeWave(signal, 2, 44100, 16), 0, 1);
    PlaySoundMem(single, DX_PLAYTYPE_BACK, TRUE);
    Mix(500);
    PlaySoundMem(single, DX_PLAYTYPE_BACK, TRUE);
    std::vector<int16_t> restarted = Mix(300);
    EXPECT_EQ(
        FirstDifference(restarted, std::vector<int16_t>(signal.begin(), signal.begin() + 600)), -1);
}

// The volume stays on the handle, acts on a voice that is sounding, and follows the
// documented curve: 255 exact, 0 silent, loudness by the square of the volume.
TEST_F(KitSound, VolumeCurveAndItsLifetime) {
    std::vector<int16_t> level(2 * 20000, 16000);
    int handle = Load("dc.wav", MakeWave(level, 2, 44100, 16));
    ASSERT_GT(handle, 0);
    struct Case {
        int volume;
        int low, high; // of the mixed level
    } cases[] = {{255, 16000, 16000}, {300, 16000, 16000}, {0, 0, 0},   {-7, 0, 0},
                 {128, 3960, 4070},   {192, 9000, 9100},   {16, 55, 70}};
    PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(ChangeVolumeSoundMem(c.volume, handle), 0); // heard at once
        std::vector<int16_t> mix = Mix(10);
        EXPECT_GE(mix[0], c.low);
        EXPECT_LE(mix[0], c.high);
        EXPECT_EQ(mix[0], mix[19]);
    }
    int last = 0;
    for (int v = 0; v <= 255; v++) {
        EXPECT_GE(GainOfVolume(v), last);
        last = GainOfVolume(v);
    }
    ChangeVolumeSoundMem(128, handle);
    StopSoundMem(handle);
    PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
    EXPECT_LT(Mix(1)[0], 4100); // kept for the next play
}

// A rate other than 44100 Hz is resampled: a ramp stays a ramp of the right slope, and the
// sound lasts as long in time as in the file.
TEST_F(KitSound, ResamplesOtherRates) {
    for (int rate : {11025, 22050, 32000, 48000}) {
        SCOPED_TRACE(rate);
        const int frames = rate / 10; // 100 ms
        std::vector<int16_t> ramp;
        for (int i = 0; i < frames; i++) ramp.push_back(int16_t(-8000 + 3 * i));
        int handle = Load("ramp.wav", MakeWave(ramp, 1, rate, 16));
        ASSERT_GT(handle, 0);
        PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
        std::vector<int16_t> mix = Mix(4600);
        EXPECT_EQ(CheckSoundMem(handle), 0);
        int length = 0;
        for (int k = 0; k < 4600; k++) {
            if (mix[2 * k] != 0) length = k + 1;
            double expected = -8000 + 3.0 * k * rate / 44100.0;
            if (k < 4400 * 9 / 10 && expected < ramp.back()) {
                ASSERT_NEAR(mix[2 * k], expected, 1.5) << k;
                ASSERT_EQ(mix[2 * k], mix[2 * k + 1]);
            }
        }
        EXPECT_NEAR(length, 4410, 5);
        DeleteSoundMem(handle);
    }
}

// Each WAV sample format reads to the same 16-bit frames, mono heard on both sides.
TEST_F(KitSound, WaveFormats) {
    const std::vector<int16_t> samples = {0, 256, -256, 32512, -32768, 12800};
    struct Case {
        int channels, bits;
    } cases[] = {{1, 8}, {2, 8}, {1, 16}, {2, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << "ch " << c.bits << "bit");
        int handle = Load("fmt.wav", MakeWave(samples, c.channels, 44100, c.bits));
        ASSERT_GT(handle, 0);
        PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
        std::vector<int16_t> mix = Mix(static_cast<int>(samples.size() / c.channels));
        EXPECT_EQ(FirstDifference(mix, ToStereo(samples, c.channels)), -1);
        DeleteSoundMem(handle);
    }
}

// The content decides the codec, not the file name; Opus plays at its 48 kHz length and
// gives its loop comments.
TEST_F(KitSound, ChosenByContent) {
    std::vector<int16_t> signal = TestSignal(2, 4410, 5);
    int wave = Load("named.ogg", MakeWave(signal, 2, 44100, 16));
    int vorbis = Load("named.wav", MakeVorbis(signal, 2, 44100));
    EXPECT_GT(wave, 0);
    EXPECT_GT(vorbis, 0);

    std::vector<int16_t> opus_signal = TestSignal(2, 24000, 9);
    std::string opus = MakeOpus(opus_signal, 2, {"LOOPSTART=12000", "LOOPLENGTH=6000"});
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        int handle = Load("voice.opus", opus, type);
        ASSERT_GT(handle, 0);
        PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
        std::vector<int16_t> mix = Mix(22045);
        EXPECT_EQ(CheckSoundMem(handle), 1);
        Mix(10);
        EXPECT_EQ(CheckSoundMem(handle), 0);
        EXPECT_FALSE(Silent(mix));
        DeleteSoundMem(handle);
    }
    SoundDecoder* d = DecoderOpenMemory(SoundCodec::kOpus,
                                        reinterpret_cast<const uint8_t*>(opus.data()), opus.size());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(DecoderInfo(d).frames, 24000);
    EXPECT_EQ(DecoderInfo(d).loop_start, 12000);
    EXPECT_EQ(DecoderInfo(d).loop_length, 6000);
    DecoderClose(d);
}

// Files that are not sounds, or broken ones, give -1 and leave nothing behind.
TEST_F(KitSound, BrokenFilesFail) {
    std::vector<int16_t> signal = TestSignal(2, 8000, 1);
    std::string wave = MakeWave(signal, 2, 44100, 16);
    std::string ogg = MakeVorbis(signal, 2, 44100);
    std::string wave_24 = wave;
    wave_24[34] = 24;
    std::string wave_float = wave;
    wave_float[20] = 3;
    std::string wave_no_data = wave.substr(0, 36);
    std::string wave_data_first =
        "RIFF" + wave.substr(4, 4) + "WAVE" + wave.substr(36) + wave.substr(12, 24);
    std::string wave_zero_rate = wave;
    wave_zero_rate.replace(24, 4, std::string(4, '\0'));
    std::string ogg_garbage = ogg.substr(0, 4) + std::string(3000, 'x');
    std::string ogg_first_page = ogg.substr(0, 58);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "this is not a sound at all, only words"},
        {"riff only", "RIFF"},
        {"wave 24-bit", wave_24},
        {"wave float", wave_float},
        {"wave without data", wave_no_data},
        {"wave data before fmt", wave_data_first},
        {"wave rate 0", wave_zero_rate},
        {"ogg garbage", ogg_garbage},
        {"ogg first page only", ogg_first_page},
    };
    for (const auto& [name, bytes] : cases) {
        for (int type : {0, 2}) {
            SCOPED_TRACE(testing::Message() << name << " type " << type);
            EXPECT_EQ(Load("bad.snd", bytes, type), -1);
        }
    }
    SetCreateSoundDataType(0);
    EXPECT_EQ(LoadSoundMem("no/such/file.ogg", 3, -1), -1);
    EXPECT_EQ(LoadSoundMem(nullptr, 3, -1), -1);
    EXPECT_EQ(KitSoundResidentBytes(), 0u);
}

// Damaged audio inside a valid stream, or a stream cut short, never hangs or crashes the
// mixer, looping or not.
TEST_F(KitSound, DamagedStreamsEnd) {
    std::vector<int16_t> signal = TestSignal(2, 30000, 2);
    std::string ogg = MakeVorbis(signal, 2, 44100);
    std::string damaged = ogg;
    for (size_t i = ogg.size() / 3; i < ogg.size(); i += 97) damaged[i] = char(damaged[i] ^ 0x5A);
    std::string cut = ogg.substr(0, ogg.size() / 2);
    for (const std::string* bytes : {&damaged, &cut}) {
        for (int type : {0, 2}) {
            int handle = Load("damaged.ogg", *bytes, type);
            if (handle == -1) continue;
            SetLoopPosSoundMem(100, handle);
            PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
            Mix(44100 * 3);
            PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
            Mix(44100);
            EXPECT_EQ(CheckSoundMem(handle), 0);
            DeleteSoundMem(handle);
        }
    }
}

// 0, -1, made-up and deleted handles do nothing; deleting a sounding sound silences it.
TEST_F(KitSound, BadHandlesDoNothing) {
    std::vector<int16_t> signal = TestSignal(2, 5000, 4);
    int handle = Load("se.wav", MakeWave(signal, 2, 44100, 16));
    ASSERT_GT(handle, 0);
    PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_EQ(DeleteSoundMem(handle), 0);
    EXPECT_TRUE(Silent(Mix(100)));
    int reloaded = Load("se.wav", MakeWave(signal, 2, 44100, 16));
    ASSERT_GT(reloaded, 0);
    EXPECT_NE(reloaded, handle);
    for (int bad : {0, -1, handle, 12345, 0x7FFFFFFF, reloaded + 1}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(PlaySoundMem(bad, DX_PLAYTYPE_BACK, TRUE), -1);
        EXPECT_EQ(StopSoundMem(bad), -1);
        EXPECT_EQ(CheckSoundMem(bad), -1);
        EXPECT_EQ(ChangeVolumeSoundMem(100, bad), -1);
        EXPECT_EQ(SetLoopPosSoundMem(10, bad), -1);
        EXPECT_EQ(DeleteSoundMem(bad), -1);
    }
    EXPECT_TRUE(Silent(Mix(100)));
    EXPECT_EQ(CheckSoundMem(reloaded), 0);
}

// Type 2 keeps an Ogg file compressed: what stays in memory is a fraction of the decoded
// size, and stays so after it has played.
TEST_F(KitSound, PackedSoundsStayCompressed) {
    std::string ogg = MakeVorbis(TestSignal(2, 44100 * 3, 8), 2, 44100);
    int handle = Load("long.ogg", ogg, 2);
    ASSERT_GT(handle, 0);
    size_t decoded = KitSoundDecodedBytes();
    EXPECT_GT(decoded, size_t{44100 * 3 * 4});
    EXPECT_LT(KitSoundResidentBytes(), decoded / 4);
    EXPECT_LT(KitSoundResidentBytes(), ogg.size() + 16384);
    PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
    Mix(44100);
    EXPECT_LT(KitSoundResidentBytes(), decoded / 4);
}

} // namespace

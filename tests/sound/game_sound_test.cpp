// The game's music slots and effect requests, heard through the kit's mixer, with small
// sound files written by the test into its game folder.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/mixer.h"
#include "kit/sound_internal.h"
#include "menus/config.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "tests/sound/fixtures.h"
#include "tests/support/game_dir.h"

namespace {

const char* const kMusicFiles[8] = {
    "game_files/bgm/d18_kuroneko.ogg",
    "game_files/bgm/factory.ogg",
    "game_files/bgm/haro.ogg",
    "game_files/bgm/scherzo.ogg",
    "game_files/bgm/trick.ogg",
    "game_files/bgm/b05_Dotabata.ogg",
    "game_files/bgm/d20_HeartBeatCrescendo.ogg",
    "game_files/bgm/ten.ogg",
};
const char* const kEffectFiles[18] = {
    "game_files/sound/peg_menu_001.wav",    "game_files/sound/peg_menu_002.wav",
    "game_files/sound/glass_warp_001.wav",  "game_files/sound/glass_fut_001.wav",
    "game_files/sound/glass_fut_002.wav",   "game_files/sound/glass_bomb_001.wav",
    "game_files/sound/glass_make_001.wav",  "game_files/sound/glass_punch_001.wav",
    "game_files/sound/glass_punch_002.wav", "game_files/sound/glass_punch_003.wav",
    "game_files/sound/glass_item_001.wav",  "game_files/sound/glass_hit_001.wav",
    "game_files/sound/glass_Jelly_001.wav", "game_files/sound/glass_break_001.wav",
    "game_files/sound/glass_bomb_002.wav",  "game_files/sound/glass_elev_001.wav",
    "game_files/sound/glass_break_002.wav", "game_files/sound/glass_hit_002.wav",
};

constexpr int kMusicFrames = 22050; // 0.5 s: longer than slot 4's loop point of 305 ms
constexpr int kStage4Loop = 13450;  // 305 ms at 44100 Hz
constexpr int kEffectFrames = 1500;

// One music file serves every slot (its decoded frames, stereo, are `music`); effect i is
// its own short signal (`effects[i]`, stereo).
struct SoundFiles {
    std::string music_ogg;
    std::vector<int16_t> music;
    std::string effect_wav[18];
    std::vector<int16_t> effects[18];
};

const SoundFiles& Files() {
    static const SoundFiles files = [] {
        SoundFiles f;
        f.music_ogg = MakeVorbis(TestSignal(1, kMusicFrames, 40), 1, 44100);
        int channels = 0;
        f.music = ToStereo(DecodeVorbisReference(f.music_ogg, &channels), 1);
        for (int i = 0; i < 18; i++) {
            std::vector<int16_t> signal = TestSignal(1, kEffectFrames, 100 + i, 3000);
            f.effect_wav[i] = MakeWave(signal, 1, 44100, 16);
            f.effects[i] = ToStereo(signal, 1);
        }
        return f;
    }();
    return files;
}

std::vector<int16_t> Range(const std::vector<int16_t>& frames, int from, int to) {
    return std::vector<int16_t>(frames.begin() + 2 * from, frames.begin() + 2 * to);
}

class GameSound : public ::testing::Test {
  protected:
    TempGameDir dir{false};

    void SetUp() override {
        for (const char* path : kMusicFiles) dir.write(path, Files().music_ogg);
        for (int i = 0; i < 18; i++) dir.write(kEffectFiles[i], Files().effect_wav[i]);
        SetDefaultConfig();
        config.bgm_volume = 16; // unity gain: the mix is the decoded file itself
        scene = SCENE_TITLE;
        assets_loaded = 0;
        current_bgm = 0;
    }
    void TearDown() override {
        KitSoundShutdown();
        for (int32_t& h : bgm_handles) h = 0;
        for (int32_t& h : se_handles) h = 0;
        for (int32_t& r : se_requests) r = 0;
        current_bgm = 0;
        assets_loaded = 0;
    }
    void LoadAll() {
        ASSERT_EQ(LoadSounds(), 0);
        assets_loaded = 1;
        SetSeVolume(16);
    }
};

TEST_F(GameSound, LoadsEveryPieceOnceInItsSlot) {
    ASSERT_EQ(LoadSounds(), 0);
    EXPECT_EQ(bgm_handles[BGM_NONE], 0);
    EXPECT_EQ(bgm_handles[9], 0);
    for (int slot = BGM_STAGE_1; slot <= BGM_ENDING; slot++)
        EXPECT_GT(bgm_handles[slot], 0) << slot;
    for (int slot = 0; slot < SE_LOADED_COUNT; slot++) EXPECT_GT(se_handles[slot], 0) << slot;
    EXPECT_EQ(se_handles[18], 0);
    EXPECT_EQ(se_handles[19], 0);
    // Music stays compressed in memory; the eight pieces together are well under decoded.
    EXPECT_LT(KitSoundResidentBytes(), KitSoundDecodedBytes() / 2);

    // Later load phases load nothing, even with the files gone.
    int32_t first_music = bgm_handles[1], first_effect = se_handles[0];
    assets_loaded = 1;
    std::remove(kMusicFiles[0]);
    EXPECT_EQ(LoadSounds(), 0);
    EXPECT_EQ(bgm_handles[1], first_music);
    EXPECT_EQ(se_handles[0], first_effect);
}

// A missing or broken file ends the loading at once with -1; what comes after it is not
// loaded.
TEST_F(GameSound, MissingOrBrokenFileFails) {
    struct Case {
        const char* path;
        bool missing; // else cut short
        int music_loaded, effects_loaded;
    } cases[] = {
        {kMusicFiles[0], true, 0, 0},
        {kMusicFiles[7], false, 7, 0},
        {kEffectFiles[0], false, 8, 0},
        {kEffectFiles[17], true, 8, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetUp();
        if (c.missing) {
            std::remove(c.path);
        } else {
            std::string whole = dir.read(c.path); // cut inside its headers
            dir.write(c.path, whole.substr(0, 40));
        }
        EXPECT_EQ(LoadSounds(), -1);
        int music = 0, effects = 0;
        for (int slot = 1; slot <= 8; slot++) music += bgm_handles[slot] > 0;
        for (int slot = 0; slot < 18; slot++) effects += se_handles[slot] > 0;
        EXPECT_EQ(music, c.music_loaded);
        EXPECT_EQ(effects, c.effects_loaded);
        TearDown();
    }
}

// A stage piece plays whole once and then repeats from its loop point, sample-exact.
TEST_F(GameSound, StagePieceLoopsFromItsLoopPoint) {
    LoadAll();
    PlayBgm(BGM_STAGE_4);
    EXPECT_EQ(current_bgm, BGM_STAGE_4);
    std::vector<int16_t> expected = Files().music;
    for (int round = 0; round < 2; round++) {
        std::vector<int16_t> loop = Range(Files().music, kStage4Loop, kMusicFrames);
        expected.insert(expected.end(), loop.begin(), loop.end());
    }
    EXPECT_EQ(FirstDifference(Mix(static_cast<int>(expected.size() / 2)), expected), -1);
}

// The ending's piece plays once and falls silent; current_bgm stays 8.
TEST_F(GameSound, EndingPlaysOnce) {
    LoadAll();
    PlayBgm(BGM_ENDING);
    EXPECT_EQ(FirstDifference(Mix(kMusicFrames), Files().music), -1);
    EXPECT_TRUE(Silent(Mix(kMusicFrames)));
    EXPECT_EQ(CheckSoundMem(bgm_handles[BGM_ENDING]), 0);
    EXPECT_EQ(current_bgm, BGM_ENDING);
}

// PlayBgm of the slot that plays starts it again from 0 ms, not from its loop point.
TEST_F(GameSound, SameSlotRestartsFromTheBeginning) {
    LoadAll();
    PlayBgm(BGM_STAGE_4);
    Mix(kMusicFrames + 1000); // past the end, into the loop
    PlayBgm(BGM_STAGE_4);
    EXPECT_EQ(FirstDifference(Mix(2000), Range(Files().music, 0, 2000)), -1);
}

// Slots without a piece stop the music, and so does every slot outside the table.
TEST_F(GameSound, EmptyAndUnknownSlotsStopTheMusic) {
    LoadAll();
    for (int32_t slot : {BGM_NONE, 9, BGM_STOP, -1, 10, 98, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(slot);
        PlayBgm(BGM_STAGE_2);
        ASSERT_EQ(CheckSoundMem(bgm_handles[BGM_STAGE_2]), 1);
        PlayBgm(slot);
        EXPECT_EQ(current_bgm, 0);
        EXPECT_EQ(CheckSoundMem(bgm_handles[BGM_STAGE_2]), 0);
        EXPECT_TRUE(Silent(Mix(735)));
    }
}

TEST(SoundVolume, StepsHeldTo0To16ThenTimes16AtMost255) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},    {1, 16}, {8, 128},       {15, 240},    {16, 255},
        {17, 255}, {-1, 0}, {INT_MAX, 255}, {INT_MIN, 0}, {0x10000000, 255},
    };
    for (const auto& [step, volume] : cases) EXPECT_EQ(VolumeOfStep(step), volume) << step;
}

// The music plays at the volume of its step when PlayBgm starts it; a later change of the
// step is heard only from the next PlayBgm.
TEST_F(GameSound, MusicVolumeAppliesAtTheNextStart) {
    LoadAll();
    for (int32_t step : {8, 15, 0, 40, -3}) {
        SCOPED_TRACE(step);
        config.bgm_volume = step;
        PlayBgm(BGM_STAGE_1);
        std::vector<int16_t> start = Range(Files().music, 0, 1000);
        EXPECT_EQ(FirstDifference(Mix(1000), AtVolume(start, VolumeOfStep(step))), -1);
        config.bgm_volume = 16;
        std::vector<int16_t> next = Range(Files().music, 1000, 2000);
        EXPECT_EQ(FirstDifference(Mix(1000), AtVolume(next, VolumeOfStep(step))), -1);
    }
}

// The effect volume acts on every effect, at once.
TEST_F(GameSound, EffectVolumeActsOnEveryEffect) {
    LoadAll();
    for (int32_t step : {4, 0, 16, 99}) {
        SCOPED_TRACE(step);
        SetSeVolume(step);
        for (int32_t slot : {SE_CURSOR, SE_BOMB, SE_SPIKES}) {
            se_requests[slot] = 1;
            PlayRequestedSounds();
            std::vector<int16_t> expected = AtVolume(Files().effects[slot], VolumeOfStep(step));
            EXPECT_EQ(FirstDifference(Mix(kEffectFrames), expected), -1) << slot;
        }
    }
}

// A flagged effect sounds once from its start, whatever set its flag how often in the
// frame; every flag is cleared.
TEST_F(GameSound, RequestsSoundOncePerFrame) {
    LoadAll();
    se_requests[SE_BOMB] = 1;
    se_requests[SE_BOMB] = 1;
    se_requests[SE_STONE] = 1;
    PlayRequestedSounds();
    for (int32_t r : se_requests) EXPECT_EQ(r, 0);
    std::vector<int16_t> expected(2 * kEffectFrames);
    for (size_t i = 0; i < expected.size(); i++)
        expected[i] = int16_t(Files().effects[SE_BOMB][i] + Files().effects[SE_STONE][i]);
    EXPECT_EQ(FirstDifference(Mix(kEffectFrames), expected), -1);
    PlayRequestedSounds();
    EXPECT_TRUE(Silent(Mix(100)));
}

// Effects sound only while the scene lies between 21 and 9998; elsewhere the requests wait.
TEST_F(GameSound, RequestsWaitOutsideScenes21To9998) {
    LoadAll();
    const std::pair<int32_t, bool> cases[] = {
        {SCENE_START, false}, {SCENE_LOAD, false},        {21, true},   {SCENE_TITLE, true},
        {SCENE_PLAY, true},   {SCENE_ENDING, true},       {9998, true}, {SCENE_EXIT, false},
        {SCENE_ERROR, false}, {SCENE_LOAD_FAILED, false}, {0, false},
    };
    for (const auto& [value, sounds] : cases) {
        SCOPED_TRACE(value);
        scene = value;
        se_requests[SE_WARP] = 1;
        PlayRequestedSounds();
        EXPECT_EQ(se_requests[SE_WARP], sounds ? 0 : 1);
        EXPECT_EQ(Silent(Mix(kEffectFrames)), !sounds);
        se_requests[SE_WARP] = 0;
    }
}

// A soft reset's load phase stops the music and drops what was requested in the frame of
// the reset, keeping every sound loaded.
TEST_F(GameSound, SoftResetStopsMusicAndDropsRequests) {
    LoadAll();
    PlayBgm(BGM_STAGE_3);
    se_requests[SE_DECIDE] = 1;
    se_requests[SE_SWEEP] = 1;
    int32_t handle = bgm_handles[BGM_STAGE_3];
    scene = SCENE_LOAD;
    EXPECT_EQ(LoadSounds(), 0);
    EXPECT_EQ(current_bgm, 0);
    for (int32_t r : se_requests) EXPECT_EQ(r, 0);
    scene = SCENE_TITLE;
    PlayRequestedSounds();
    EXPECT_TRUE(Silent(Mix(2000)));
    EXPECT_EQ(bgm_handles[BGM_STAGE_3], handle);
    PlayBgm(BGM_STAGE_3);
    EXPECT_EQ(FirstDifference(Mix(500), Range(Files().music, 0, 500)), -1);
}

// The game's own files load, music compressed and effects decoded, and every piece is
// longer than the loop point the game gives it (else it would loop from its start).
TEST(GameSoundFiles, BuiltFilesLoadWithTheirLoopPoints) {
    TempGameDir dir;
    if (!dir.exists("game_files/bgm/ten.ogg")) GTEST_SKIP() << "no generated game files";
    assets_loaded = 0;
    ASSERT_EQ(LoadSounds(), 0);
    const int32_t loop_ms[8] = {5231, 905, 1305, 305, 1210, 4610, 3310, -1};
    for (int32_t slot = BGM_STAGE_1; slot <= BGM_ENDING; slot++) {
        SCOPED_TRACE(slot);
        const Sound* s = KitSoundOf(bgm_handles[slot]);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->packed.empty());
        int64_t loop = loop_ms[slot - 1] < 0 ? 0 : int64_t{loop_ms[slot - 1]} * s->rate / 1000;
        EXPECT_EQ(s->loop_start, loop);
        EXPECT_LT(s->loop_start, s->loop_end);
    }
    for (int32_t slot = 0; slot < SE_LOADED_COUNT; slot++) {
        const Sound* s = KitSoundOf(se_handles[slot]);
        ASSERT_NE(s, nullptr) << slot;
        EXPECT_EQ(s->codec, SoundCodec::kPcm) << slot;
    }
    KitSoundShutdown();
    for (int32_t& h : bgm_handles) h = 0;
    for (int32_t& h : se_handles) h = 0;
}

} // namespace

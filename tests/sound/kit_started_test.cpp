// Sounds through the started kit: files inside a resource archive, mixed by the headless
// backend one game frame (735 frames) per ScreenFlip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/archive.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "tests/sound/fixtures.h"
#include "tests/support/game_dir.h"

namespace {

TEST(KitSoundStarted, ArchivedSoundsPlayInTheFrameMix) {
    HeadlessReset();
    TempGameDir dir{false};
    std::vector<int16_t> music_signal = TestSignal(2, 5000, 21, 8000);
    std::vector<int16_t> effect_signal = TestSignal(1, 2000, 22, 4000);
    std::string ogg = MakeVorbis(music_signal, 2, 44100);
    dir.write("pack/bgm/piece.ogg", ogg);
    dir.write("pack/sound/hit.wav", MakeWave(effect_signal, 1, 44100, 16));
    std::string error;
    ASSERT_TRUE(KitPackFolder("pack", "game_files.dat", "tulip", &error)) << error;
    // The key must be the one the folder was packed with. Load paths then use the archive's name
    // without its extension as a folder, so pack/bgm/piece.ogg is asked for as
    // game_files/bgm/piece.ogg.
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("dat");
    SetDXArchiveKeyString("tulip");
    ASSERT_EQ(DxLib_Init(), 0);

    // The data type is a setting that later loads pick up, not an argument of the load, so it is
    // switched between the two.
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
    int music = LoadSoundMem("game_files/bgm/piece.ogg", 3, -1);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    int effect = LoadSoundMem("game_files/sound/hit.wav", 3, -1);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);

    // Recording starts before the first flip, so sample 0 is the first frame of both sounds.
    HeadlessAudioRecord(true);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP, TRUE);
    PlaySoundMem(effect, DX_PLAYTYPE_BACK, TRUE);
    for (int frame = 0; frame < 10; frame++) ScreenFlip();
    int frames = 0;
    const int16_t* samples = HeadlessAudioSamples(&frames);
    ASSERT_EQ(frames, 7350);

    int channels = 0;
    // Vorbis is lossy, so the mix is compared with a decode of the same bytes, not with
    // music_signal.
    std::vector<int16_t> piece = DecodeVorbisReference(ogg, &channels);
    std::vector<int16_t> effect_stereo = ToStereo(effect_signal, 1);
    std::vector<int16_t> expected(2 * 7350);
    // The index counts interleaved samples, two per frame. The piece has no loop tags and wraps to
    // its start after 5000 frames, leaving 2350 of a second pass; the effect adds to the first
    // 2000 frames only.
    for (int i = 0; i < 2 * 7350; i++) {
        int32_t v = piece[static_cast<size_t>(i) % piece.size()];
        if (i < static_cast<int>(effect_stereo.size())) v += effect_stereo[i];
        expected[i] = static_cast<int16_t>(v);
    }
    EXPECT_EQ(FirstDifference(std::vector<int16_t>(samples, samples + 2 * frames), expected), -1);

    // The kit's end frees every sound; its handles are gone.
    DxLib_End();
    // A live but silent handle would give 0, so -1 shows the handle itself is gone.
    EXPECT_EQ(CheckSoundMem(music), -1);
    EXPECT_EQ(CheckSoundMem(effect), -1);
    HeadlessReset();
}

// A sound that cannot be loaded leaves a line with its path in the kit's log.
TEST(KitSoundStarted, FailedLoadsAreLogged) {
    HeadlessReset();
    TempGameDir dir{false};
    dir.write("text.wav", "only words, no sound");
    SetOutApplicationLogValidFlag(TRUE);
    SetApplicationLogSaveDirectory("save_files");
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(LoadSoundMem("missing.ogg", 3, -1), -1);
    EXPECT_EQ(LoadSoundMem("text.wav", 3, -1), -1);
    DxLib_End();
    std::string log = dir.read("save_files/Log.txt");
    // The open bracket pins the end of the path and leaves the reason's wording free.
    EXPECT_NE(log.find("LoadSoundMem failed: missing.ogg ("), std::string::npos) << log;
    EXPECT_NE(log.find("LoadSoundMem failed: text.wav ("), std::string::npos) << log;
}

} // namespace

// Start-up settings, the life cycle, the message pump, the clock and the audio hand-off.
#include <cerrno>

#include "kit/backend.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Runs the kit on its headless back end and reads the results back through the Headless calls.
// Settings made before DxLib_Init must show up in the window it opens, a close press or quit
// request comes out of ProcessMessage, and ScreenFlip drives the audio mix. The back end's state
// is shared between tests, so each one calls HeadlessReset before it uses the kit.
TEST(KitSystem, SettingsReachTheWindow) {
    TempGameDir dir(false);
    HeadlessReset();
    SetMainWindowText("Vitralune");
    SetWindowIconID(101);
    SetFullScreenScalingMode(1, FALSE);
    ChangeWindowMode(TRUE);
    SetGraphMode(960, 720, 16, 60);
    ASSERT_EQ(DxLib_Init(), 0);
    HeadlessWindow w = HeadlessWindowState();
    EXPECT_EQ(w.opened, 1);
    EXPECT_STREQ(w.caption, "Vitralune");
    EXPECT_EQ(w.width, 960);
    EXPECT_EQ(w.height, 720);
    EXPECT_EQ(w.fullscreen, 0);
    EXPECT_EQ(w.nearest, 1);
    int bw = 0, bh = 0;
    EXPECT_EQ(GetGraphSize(DX_SCREEN_BACK, &bw, &bh), 0);
    EXPECT_EQ(bw, 960);
    EXPECT_EQ(bh, 720);
    DxLib_End();
    EXPECT_EQ(HeadlessWindowState().opened, 0);

    // Defaults of a fresh start: full screen, 640 x 480.
    ASSERT_EQ(DxLib_Init(), 0);
    // No HeadlessReset stands between the two starts, so DxLib_End itself has to drop the size,
    // window mode and scaling set above.
    w = HeadlessWindowState();
    EXPECT_EQ(w.fullscreen, 1);
    EXPECT_EQ(w.width, 640);
    EXPECT_EQ(w.nearest, 0);
    DxLib_End();
    EXPECT_EQ(DxLib_End(), -1) << "ending twice is refused, not a crash";
}

TEST(KitSystem, DisplayModes) {
    HeadlessReset();
    const int widths[] = {1366, 1920, 800}, heights[] = {768, 1080, 600};
    HeadlessSetDisplayModes(widths, heights, 3);
    ASSERT_EQ(GetDisplayModeNum(0), 3);
    EXPECT_EQ(GetDisplayMode(1, 0).Width, 1920);
    EXPECT_EQ(GetDisplayMode(2, 0).Height, 600);
    // Three modes give valid indexes 0 to 2; 3 and -1 get a mode of zero width instead of a read
    // outside the list.
    EXPECT_EQ(GetDisplayMode(3, 0).Width, 0);
    EXPECT_EQ(GetDisplayMode(-1, 0).Width, 0);
    HeadlessSetDisplayModes(nullptr, nullptr, 0);
    EXPECT_EQ(GetDisplayModeNum(0), 0);
    HeadlessReset();
}

void CountFrames(void* user) {
    ++*static_cast<int*>(user);
}

TEST(KitSystem, CloseButtonRaisesAFlagOrEndsTheProgram) {
    TempGameDir dir(false);
    HeadlessReset();
    int frames = 0;
    HeadlessSetFrameHook(CountFrames, &frames);
    SetWindowUserCloseEnableFlag(FALSE);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(GetWindowUserCloseFlag(TRUE), 0);
    HeadlessPressClose();
    EXPECT_EQ(ProcessMessage(), 0) << "with the close button disabled only the flag goes up";
    // FALSE reads the flag and leaves it up, so the next read still gets 1; TRUE lowers it after
    // reading.
    EXPECT_EQ(GetWindowUserCloseFlag(FALSE), 1);
    EXPECT_EQ(GetWindowUserCloseFlag(TRUE), 1);
    EXPECT_EQ(GetWindowUserCloseFlag(TRUE), 0) << "reset lowers it";
    HeadlessRequestQuit();
    EXPECT_NE(ProcessMessage(), 0);
    DxLib_End();

    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0); // close enabled again: the kit's default
    EXPECT_EQ(ProcessMessage(), 0);
    HeadlessPressClose();
    EXPECT_NE(ProcessMessage(), 0);
    EXPECT_EQ(WaitKey(), 0) << "headless WaitKey returns at once";
    DxLib_End();
}

TEST(KitSystem, ClockQuestionAndFiles) {
    TempGameDir dir(false);
    HeadlessReset();
    EXPECT_EQ(GetNowCount(), 0);
    Sleep(16);
    Sleep(0);
    // Time moves by the amounts asked for, so the sum can be checked exactly: 16 + 0 + 4 = 20.
    HeadlessAdvance(4);
    EXPECT_EQ(GetNowCount(), 20);
    EXPECT_EQ(HeadlessNow(), 20u);

    EXPECT_EQ(MessageBoxA(nullptr, "フルスクリーンで起動しますか？", "スクリーン設定",
                          MB_YESNO | MB_ICONQUESTION),
              IDNO);
    HeadlessSetAnswerYes(true);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_YESNO), IDYES);
    EXPECT_EQ(HeadlessAskCount(), 2);

    // A non-null start value lets the check below prove that a failed open sets the pointer to
    // null.
    FILE* f = reinterpret_cast<FILE*>(1);
    EXPECT_NE(fopen_s(&f, "save_files/none.dat", "rb"), 0);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(fopen_s(nullptr, "x", "rb"), EINVAL);
    ASSERT_EQ(fopen_s(&f, "save_files/some.dat", "wb"), 0);
    ASSERT_NE(f, nullptr);
    fclose(f);
    HeadlessReset();
}

int mix_calls = 0;
// Fills a whole block with the number of calls made before it, so a recorded sample tells which
// flip mixed it.
void RampMix(int16_t* frames, int count) {
    for (int i = 0; i < count; i++)
        frames[2 * i] = frames[2 * i + 1] = static_cast<int16_t>(mix_calls);
    mix_calls++;
}

TEST(KitSystem, EveryFlipMixesOneSixtiethOfASecond) {
    TempGameDir dir(false);
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    ASSERT_TRUE(BackendAudioOpen(44100, RampMix));
    mix_calls = 0;
    ScreenFlip(); // not recorded
    HeadlessAudioRecord(true);
    ScreenFlip();
    ScreenFlip();
    int frames = 0;
    // 44100 / 60 is 735 frames a flip, two samples each. The unrecorded flip took value 0, so
    // samples 0 to 1469 hold 1 and sample 1470 starts the block of 2.
    const int16_t* samples = HeadlessAudioSamples(&frames);
    ASSERT_EQ(frames, 2 * 735);
    EXPECT_EQ(samples[0], 1);
    EXPECT_EQ(samples[2 * 735 - 1], 1);
    EXPECT_EQ(samples[2 * 735], 2);
    BackendAudioClose();
    DxLib_End();
    HeadlessReset();
}

} // namespace

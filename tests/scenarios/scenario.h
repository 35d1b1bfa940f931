// Runs the real game through vitralune-headless in a throw-away game folder.
#pragma once

#include "tests/support/game_dir.h"
#include "tests/support/headless_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The loudest sample of the runner's mix over game frames first..last (1/60 s each, counted
// from the run's start); -1 when the file holds no such frames.
int32_t AudioPeak(const TempGameDir& dir, const std::string& audio, int32_t first, int32_t last);

// True when the build's generated game_files/ is linked into `dir`; the scenarios need it.
bool HasGameFiles(const TempGameDir& dir);

// A scenario's game folder; a build without the generated game files fails every scenario.
class ScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(HasGameFiles(dir)) << "game_files/ was not generated into " << BuiltGameDir();
    }
    TempGameDir dir;
};

// Little-endian signed 32-bit word at `offset` of `bytes` (0 past the end).
int32_t WordAt(const std::string& bytes, size_t offset);

// ---------------------------------------------------------------- script pieces
// One frame of `key` held, then `frames` with nothing held.
std::string Press(const std::string& key, int32_t frames);
// From the start-up question to the level select, its cursor on stage 0.
std::string OpenLevelSelect();
// Cursor steps from stage 0 to `stage` in a freshly opened level select (rows wrap through
// the back row, columns wrap), then the decide that starts the stage and its settling.
std::string StartStageFromLevelSelect(int32_t stage);

// ---------------------------------------------------------------- save.dat
// A progress record image as the game writes it: the stages of `cleared` cleared and
// counted, those of `cleared` and `unlocked` unlocked (stage 0 always), mark 99.
std::string ProgressImage(std::initializer_list<int32_t> cleared,
                          std::initializer_list<int32_t> unlocked, int32_t edit_maps_unlocked);
// The same for stages 0..cleared_through cleared and 0..unlocked_through unlocked.
std::string ProgressImageThrough(int32_t cleared_through, int32_t unlocked_through,
                                 int32_t edit_maps_unlocked);

// ---------------------------------------------------------------- shots
struct Shot {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb; // row by row, 3 bytes a pixel
};
// The picture of a shot file; width 0 when it cannot be read.
Shot ReadShot(const std::string& path);
// FNV-1a over the pixels of a rectangle (clipped to the shot), for comparing screens.
uint64_t RegionHash(const Shot& shot, int32_t x, int32_t y, int32_t w, int32_t h);
inline uint64_t ShotHash(const Shot& shot) {
    return RegionHash(shot, 0, 0, shot.width, shot.height);
}
// 0xRRGGBB of one pixel (0 outside).
uint32_t PixelAt(const Shot& shot, int32_t x, int32_t y);

// Stage 0 as it stands when its warp-in has settled, in the dump's board characters.
inline constexpr const char* STAGE0_BOARD = "#################\n"
                                            "#################\n"
                                            "#################\n"
                                            "#################\n"
                                            "#############...#\n"
                                            "##...c.c.####..o#\n"
                                            "#...##.#.##...###\n"
                                            "#.P.####..c.#.###\n"
                                            "###########...###\n"
                                            "##########.c.####\n"
                                            "#################\n"
                                            "#################\n"
                                            "#################\n"
                                            "#################\n"
                                            "#################\n";
// FNV-1a over the bytes of every picture under the folder's game_files/graph, in name order:
// which pictures a reference shot was taken with.
uint64_t PicturesHash(const TempGameDir& dir);

// One bit per pixel of the 8 by 8 glyph at (x, y) that is near white: a glyph's strokes
// without the starry bar behind it.
uint64_t BrightMask(const Shot& shot, int32_t x, int32_t y);

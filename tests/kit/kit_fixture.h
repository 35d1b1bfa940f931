// A started headless kit in a throw-away game folder, and small picture helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "tests/support/game_dir.h"

// PNG bytes made with libpng's write side. `samples` holds the raw rows as PNG stores them
// (packed for depths below 8, big-endian for 16-bit).
struct PngImage {
    int width, height, depth, colour_type;
    std::vector<uint8_t> samples;
    std::vector<uint8_t> palette; // r, g, b triples
    std::vector<uint8_t> trns;    // palette alphas, or the grey/RGB key as PNG stores it
};
std::string MakePng(const PngImage& image);
// An 8-bit RGBA PNG of 0xAARRGGBB pixels.
std::string MakeArgbPng(int width, int height, const std::vector<uint32_t>& argb);

// The pixels of a picture or screen, row by row.
std::vector<uint32_t> Pixels(int handle);
uint32_t PixelAt(int handle, int x, int y);

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A screen of w x h filled with `colour` that drawing then goes to.
    int Target(int w, int h, uint32_t colour = 0xFF000000u, bool alpha = false);
    // A picture of w x h ARGB pixels, loaded from a PNG written into the game folder.
    int Picture(int w, int h, const std::vector<uint32_t>& argb);

    TempGameDir dir{false};
    bool started = false;
    int picture_count = 0;
};

// Writes a 0xAARRGGBB picture as an opaque RGB PNG, deterministically (no time stamp).
#pragma once

#include <cstdint>
#include <string>

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height);
bool WriteWav(const std::string& path, const int16_t* stereo, int frames, int rate);

// Writes an Image as an 8-bit RGBA PNG. No time or text chunks, so the bytes depend only on
// the pixels.
#pragma once

#include "image.h"

bool WritePng(const std::string& path, const Image& img);

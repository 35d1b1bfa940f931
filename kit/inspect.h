// Read access to kit pictures, for tests and tools (never used by the game).
#pragma once

#include <cstdint>

// Pixels of a picture or a divided frame: 0xAARRGGBB rows, pitch in pixels. 0 or -1.
int KitGraphPixels(int handle, const uint32_t** pixels, int* width, int* height, int* pitch);
int KitLiveGraphCount();           // pictures and screens currently held
void KitLogLine(const char* text); // a line in the kit's log (when the log is on)
// A picture made from 0xAARRGGBB pixels (rows of `width`), for tests and benchmarks. -1 before
// the kit has started or for a bad size.
int KitCreateGraph(int width, int height, const uint32_t* argb);

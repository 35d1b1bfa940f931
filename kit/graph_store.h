// The kit's pictures and off-screen targets behind the int handles.
// Pixels are straight (not premultiplied) 0xAARRGGBB. A divided sheet's frames are views
// into one shared pixel block, so cutting a sheet copies nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct PixelBlock {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};

// What the blitter may skip: kOpaque rows copy straight, kMasked has only alpha 0 and 255.
enum class AlphaKind : uint8_t { kOpaque, kMasked, kBlended };

struct Graph {
    std::shared_ptr<PixelBlock> block;
    int x = 0, y = 0; // the view's corner inside the block
    int width = 0, height = 0;
    bool is_screen = false; // a MakeScreen target (or the back buffer)
    bool has_alpha = true;  // false for screens made without alpha: their alpha is always 255
    AlphaKind alpha = AlphaKind::kBlended;

    uint32_t* row(int r) const { return block->pixels.data() + (size_t)(y + r) * block->width + x; }
    int pitch() const { return block->width; }
};

// Null for 0, -1, deleted or unknown handles.
Graph* KitGraphGet(int handle);
int KitGraphAdd(Graph graph); // the new handle (positive), -1 when the kit is not started
void KitGraphFreeAll();
AlphaKind KitMeasureAlpha(const Graph& graph);
// The back buffer: SetGraphMode's size, created at start.
Graph* KitBackBuffer();
void KitBackBufferCreate(int width, int height);

// Decoded picture from a file's bytes; false when the bytes are no picture we can read.
bool KitDecodePng(const uint8_t* data, size_t size, PixelBlock& out);
bool KitDecodeJpeg(const uint8_t* data, size_t size, PixelBlock& out);
bool KitDecodeTiff(const uint8_t* data, size_t size, PixelBlock& out);

// Larger pictures are refused as damaged input rather than allocated.
constexpr int KIT_MAX_PICTURE_SIDE = 4096;

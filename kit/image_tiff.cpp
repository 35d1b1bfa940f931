// TIFF pictures through libtiff, read from memory.
#include <tiffio.h>

#include <cstring>

#include "kit/graph_store.h"

namespace {

// Decodes an in-memory TIFF into straight 0xAARRGGBB pixels. libtiff reaches the bytes through
// file-like callbacks that share one source record, whose position moves with each read and seek.
// It renders the picture into a temporary top-left-first buffer, and the colours are then
// reordered and divided by their alpha. The record lives on the stack, so the TIFF must be closed
// before the function returns.
struct TiffSource {
    const uint8_t* data;
    toff_t size;
    toff_t position;
};

tsize_t Read(thandle_t h, tdata_t buffer, tsize_t length) {
    auto* s = static_cast<TiffSource*>(h);
    // Reading at the end yields 0, and a request past the end is cut to the bytes left.
    if (length <= 0 || s->position >= s->size) return 0;
    toff_t n = s->size - s->position;
    if (static_cast<toff_t>(length) < n) n = static_cast<toff_t>(length);
    std::memcpy(buffer, s->data + s->position, n);
    s->position += n;
    return static_cast<tsize_t>(n);
}
tsize_t Write(thandle_t, tdata_t, tsize_t) {
    return 0;
}
toff_t Seek(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<TiffSource*>(h);
    toff_t base = whence == SEEK_CUR ? s->position : whence == SEEK_END ? s->size : 0;
    // Offsets are unsigned, so a backward seek relies on wraparound: position 10 plus a wrapped -4
    // gives 6. A target before the start wraps to a huge value and is refused below; seeking
    // exactly to the end is allowed.
    toff_t target = base + offset;
    if (target > s->size) return static_cast<toff_t>(-1);
    s->position = target;
    return target;
}
int Close(thandle_t) {
    return 0;
}
toff_t Size(thandle_t h) {
    return static_cast<TiffSource*>(h)->size;
}
// Returning 0 declines memory mapping, so libtiff goes through Read and Seek.
int Map(thandle_t, tdata_t*, toff_t*) {
    return 0;
}
void Unmap(thandle_t, tdata_t, toff_t) {}
void Quiet(const char*, const char*, va_list) {}

} // namespace

bool KitDecodeTiff(const uint8_t* data, size_t size, PixelBlock& out) {
    // These handlers are global to libtiff, not tied to this one picture.
    TIFFSetErrorHandler(Quiet);
    TIFFSetWarningHandler(Quiet);
    TiffSource source{data, static_cast<toff_t>(size), 0};
    TIFF* tif =
        TIFFClientOpen("picture", "rm", &source, Read, Write, Seek, Close, Size, Map, Unmap);
    if (!tif) return false;
    uint32_t w = 0, h = 0;
    bool ok = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) &&
              TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) && w > 0 && h > 0 &&
              w <= KIT_MAX_PICTURE_SIDE && h <= KIT_MAX_PICTURE_SIDE;
    if (ok) {
        std::vector<uint32_t> abgr(static_cast<size_t>(w) * h);
        // The last argument, 0, asks libtiff to carry on past read errors where it can.
        ok = TIFFReadRGBAImageOriented(tif, w, h, abgr.data(), ORIENTATION_TOPLEFT, 0) != 0;
        if (ok) {
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
            out.pixels.resize(abgr.size());
            for (size_t i = 0; i < abgr.size(); i++) {
                // R in the low byte, colour premultiplied by alpha: straighten it.
                uint32_t p = abgr[i];
                uint32_t a = p >> 24, r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                // Alpha 0 would divide by zero and 255 needs no change. At alpha 128, a stored 64
                // becomes 64 * 255 / 128 = 127, while 200 would give 398 and is capped at 255.
                if (a != 0 && a != 255) {
                    r = r * 255 / a > 255 ? 255 : r * 255 / a;
                    g = g * 255 / a > 255 ? 255 : g * 255 / a;
                    b = b * 255 / a > 255 ? 255 : b * 255 / a;
                }
                out.pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    TIFFClose(tif);
    if (!ok) out = PixelBlock{};
    return ok;
}

/*
 * Writes pictures through libpng and sound as a hand-built WAV header followed by the samples.
 * Both writers replace an existing file and return false when it cannot be opened or when closing
 * it fails.
 */
#include "tools/headless/shot.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a later error by jumping back to this setjmp, which then returns nonzero and
    // takes the cleanup path.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // Alpha is dropped: 0xFF102030 is stored as the bytes 10, 20, 30 in hex.
            row[x * 3 + 0] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool WriteWav(const std::string& path, const int16_t* stereo, int frames, int rate) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // Shifting the bytes out lowest first gives the little-endian order WAV needs, whatever the
    // machine's own order.
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, file);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, file);
    };
    // A frame is two 16-bit samples, so 44100 frames make 176400 bytes.
    uint32_t data_bytes = static_cast<uint32_t>(frames) * 4;
    std::fwrite("RIFF", 1, 4, file);
    // The size counts what follows this field: 4 for "WAVE", 8 + 16 for the format chunk and 8 for
    // the data chunk's header.
    u32(36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    u32(16);
    // PCM, two channels, frames per second, bytes per second, bytes per frame, bits per sample.
    u16(1);
    u16(2);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, file);
    u32(data_bytes);
    for (int i = 0; i < frames * 2; i++) u16(static_cast<uint16_t>(stereo[i]));
    return std::fclose(file) == 0;
}

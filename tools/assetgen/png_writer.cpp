/*
 * Encodes an image as a PNG through libpng, one row at a time from the top, and returns false if
 * opening, encoding or closing the file fails.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>

bool WritePng(const std::string& path, const Image& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error inside a libpng call further down jumps back to this setjmp, so it shares one
    // cleanup path with failed setup.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(img.w), png_uint_32(img.h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.h; ++y) {
        // libpng takes a non-const row pointer but only reads it.
        auto row = reinterpret_cast<png_bytep>(const_cast<Rgba*>(&img.px[size_t(y) * img.w]));
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up first here.
    return std::fclose(f) == 0;
}

/*
 * Builds PNG files in memory, reads pixels back from the kit and runs the start and stop around
 * each test. A test picture goes from ARGB values through MakeArgbPng and MakePng into a file in
 * the game folder, and LoadGraph turns that file into a handle. Target makes a screen and leaves
 * it selected for drawing, and Pixels or PixelAt then read the result. SetUp has to succeed before
 * Target or Picture can be used.
 */
#include "tests/kit/kit_fixture.h"

#include <png.h>

// Returns an empty string when libpng reports an error. The height must not be 0 and the samples
// must be whole rows of equal length, because the row size is found by division.
std::string MakePng(const PngImage& image) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so the calls below need no checks of
    // their own.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.depth, image.colour_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (size_t i = 0; i + 2 < image.palette.size(); i += 3)
        palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // Palette and transparency must be set before png_write_info, which writes those chunks ahead
    // of the image data.
    if (!image.trns.empty()) {
        if (image.colour_type == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, image.trns.data(), static_cast<int>(image.trns.size()),
                         nullptr);
        } else {
            png_color_16 key{};
            // Joins two big-endian bytes: {0, 5} gives the key 5. An RGB key therefore takes six
            // bytes.
            auto word = [&](size_t i) {
                return static_cast<png_uint_16>(image.trns[i] << 8 | image.trns[i + 1]);
            };
            if (image.colour_type == PNG_COLOR_TYPE_GRAY)
                key.gray = word(0);
            else
                key.red = word(0), key.green = word(2), key.blue = word(4);
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    size_t row_bytes = image.samples.size() / image.height;
    for (int r = 0; r < image.height; r++)
        png_write_row(png, const_cast<png_bytep>(image.samples.data() + r * row_bytes));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// PNG stores R, G, B, A, so 0x80C80A32 becomes C8 0A 32 80.
std::string MakeArgbPng(int width, int height, const std::vector<uint32_t>& argb) {
    PngImage image{width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, {}, {}, {}};
    for (uint32_t p : argb) {
        image.samples.push_back(static_cast<uint8_t>(p >> 16));
        image.samples.push_back(static_cast<uint8_t>(p >> 8));
        image.samples.push_back(static_cast<uint8_t>(p));
        image.samples.push_back(static_cast<uint8_t>(p >> 24));
    }
    return MakePng(image);
}

// The pitch counts pixels, not bytes, and may exceed the width; only the first w of each row are
// kept. A bad handle gives an empty vector.
std::vector<uint32_t> Pixels(int handle) {
    const uint32_t* p = nullptr;
    int w = 0, h = 0, pitch = 0;
    std::vector<uint32_t> out;
    if (KitGraphPixels(handle, &p, &w, &h, &pitch) != 0) return out;
    for (int y = 0; y < h; y++) out.insert(out.end(), p + y * pitch, p + y * pitch + w);
    return out;
}

// A bad handle or a point outside the picture gives 0xDEADBEEF, which no expected colour here
// equals.
uint32_t PixelAt(int handle, int x, int y) {
    const uint32_t* p = nullptr;
    int w = 0, h = 0, pitch = 0;
    if (KitGraphPixels(handle, &p, &w, &h, &pitch) != 0 || x < 0 || y < 0 || x >= w || y >= h)
        return 0xDEADBEEFu;
    return p[y * pitch + x];
}

void KitTest::SetUp() {
    HeadlessReset();
    ASSERT_EQ(DxLib_Init(), 0);
    // A failed ASSERT leaves SetUp before this line, and TearDown runs even then, so the flag
    // keeps it from ending a kit that never started.
    started = true;
}

void KitTest::TearDown() {
    if (started) DxLib_End();
    HeadlessReset();
}

int KitTest::Target(int w, int h, uint32_t colour, bool alpha) {
    int screen = MakeScreen(w, h, alpha ? TRUE : FALSE);
    EXPECT_GT(screen, 0);
    EXPECT_EQ(SetDrawScreen(screen), 0);
    // A new screen is taken to be opaque black, or all zero with alpha, and those colours need no
    // fill.
    if (colour != (alpha ? 0u : 0xFF000000u)) {
        // Fill through a picture so the test does not depend on DrawBox.
        int fill = Picture(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour));
        SetDrawScreen(screen);
        DrawGraph(0, 0, fill, FALSE);
        DeleteGraph(fill);
    }
    return screen;
}

// The counter gives each picture its own file, so a later one never overwrites an earlier one. The
// vector must hold w * h pixels.
int KitTest::Picture(int w, int h, const std::vector<uint32_t>& argb) {
    std::string name = "picture_" + std::to_string(picture_count++) + ".png";
    dir.write(name, MakeArgbPng(w, h, argb));
    int handle = LoadGraph(name.c_str());
    EXPECT_GT(handle, 0) << name;
    return handle;
}

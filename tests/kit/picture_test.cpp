// Decoding pictures, cutting sheets, and what a bad file does.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <fstream>
#include <sstream>

#include "tests/kit/kit_fixture.h"

namespace {

using PictureTest = KitTest;

// Each case is written by libpng, loaded by the kit and compared as 0xAARRGGBB with the colour not
// multiplied by alpha: a fully transparent grey 0x40 still reads as 0x00404040.
TEST_F(PictureTest, PngKindsDecodeToStraightArgb) {
    struct Case {
        const char* name;
        PngImage png;
        std::vector<uint32_t> want;
    };
    // In the first case only two alphas are given for three palette entries, so the third stays
    // opaque. 0b00011011 holds the indexes 0, 1, 2, 3, and the two past the palette come out
    // opaque black. 16-bit samples keep their high byte, 0x1234 becoming 0x12. Nine 1-bit pixels
    // spill into a second byte, which checks the row padding. A 4-bit grey is widened by 17, 5
    // becoming 0x55, while its key of 5 is matched against the sample before widening.
    const Case cases[] = {
        {"palette with transparency",
         {3, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1, 2}, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 128}},
         {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu}},
        {"2-bit palette, index past the palette",
         {4, 1, 2, PNG_COLOR_TYPE_PALETTE, {0b00011011}, {10, 20, 30, 40, 50, 60}, {}},
         {0xFF0A141Eu, 0xFF28323Cu, 0xFF000000u, 0xFF000000u}},
        {"grey with alpha",
         {2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {0x40, 0x00, 0xC0, 0xFF}, {}, {}},
         {0x00404040u, 0xFFC0C0C0u}},
        {"16-bit colour with alpha",
         {1,
          1,
          16,
          PNG_COLOR_TYPE_RGB_ALPHA,
          {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF},
          {},
          {}},
         {0xFF12569Au}},
        {"1-bit grey",
         {9, 1, 1, PNG_COLOR_TYPE_GRAY, {0b10100000, 0b10000000}, {}, {}},
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
          0xFF000000u, 0xFFFFFFFFu}},
        {"4-bit grey with a transparent key",
         {2, 1, 4, PNG_COLOR_TYPE_GRAY, {0x5F}, {}, {0, 5}},
         {0x00555555u, 0xFFFFFFFFu}},
        {"colour",
         {2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 250, 251, 252}, {}, {}},
         {0xFF010203u, 0xFFFAFBFCu}},
    };
    for (const Case& c : cases) {
        // Every case reuses one name, so the load must decode the file as it is now and not return
        // an earlier picture of that name.
        dir.write("p.png", MakePng(c.png));
        int handle = LoadGraph("p.png");
        ASSERT_GT(handle, 0) << c.name;
        int w = 0, h = 0;
        EXPECT_EQ(GetGraphSize(handle, &w, &h), 0);
        EXPECT_EQ(w, c.png.width) << c.name;
        EXPECT_EQ(Pixels(handle), c.want) << c.name;
    }
}

// Encodes an 8 x 8 picture of one flat colour at quality 100, which keeps the coding loss small
// enough for the reader to compare within a few steps.
std::string MakeJpeg() {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and may move it while growing, so the
    // pointer is read only after jpeg_finish_compress and released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality comes
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned char row[8 * 3];
    for (int i = 0; i < 8; i++) row[3 * i] = 200, row[3 * i + 1] = 40, row[3 * i + 2] = 90;
    while (info.next_scanline < 8) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

// Writes a 2 x 1 RGB picture as a single strip. It returns void because ASSERT_NE needs that, and
// a failure leaves only this function, not the calling test.
void WriteTiff(const std::string& path) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    unsigned char row[6] = {10, 20, 30, 40, 50, 60};
    TIFFWriteScanline(tif, row, 0, 0);
    // Closing writes the TIFF directory; before that the file cannot be loaded.
    TIFFClose(tif);
}

TEST_F(PictureTest, JpegAndTiffAreChosenByContent) {
    dir.write("photo.png", MakeJpeg()); // the name does not matter
    int jpeg = LoadGraph("photo.png");
    ASSERT_GT(jpeg, 0);
    uint32_t p = PixelAt(jpeg, 3, 3);
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG is lossy and goes through another colour space, so each channel may be off by up to 4;
    // the alpha must be exact.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 200, 4);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 255), 40, 4);
    EXPECT_NEAR(static_cast<int>(p & 255), 90, 4);

    WriteTiff(dir.file("scan.dat"));
    int tiff = LoadGraph("scan.dat");
    ASSERT_GT(tiff, 0);
    EXPECT_EQ(Pixels(tiff), (std::vector<uint32_t>{0xFF0A141Eu, 0xFF28323Cu}));
}

TEST_F(PictureTest, DivGraphCutsRowByRow) {
    // 3 x 2 frames of 2 x 1: each frame's pixels carry their frame number.
    std::vector<uint32_t> sheet(6 * 2);
    // Green holds the frame number and blue the column within the frame. At x 3, y 1 that is frame
    // 1 * 3 + 3 / 2 = 4, column 1, so 0xFF000401.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 6; x++)
            sheet[y * 6 + x] = 0xFF000000u | static_cast<uint32_t>(y * 3 + x / 2) << 8 | x % 2;
    dir.write("sheet.png", MakeArgbPng(6, 2, sheet));
    int handles[6] = {};
    // The cut holds six frames but five are asked for, which leaves the last slot to show that
    // nothing is written past the count.
    ASSERT_EQ(LoadDivGraph("sheet.png", 5, 3, 2, 2, 1, handles), 0);
    for (int i = 0; i < 5; i++) {
        ASSERT_GT(handles[i], 0);
        EXPECT_EQ(Pixels(handles[i]),
                  (std::vector<uint32_t>{0xFF000000u | i << 8, 0xFF000001u | i << 8}))
            << i;
    }
    EXPECT_EQ(handles[5], 0) << "only `count` handles are written";
    // A frame is its own handle: deleting one leaves the others.
    DeleteGraph(handles[0]);
    EXPECT_EQ(PixelAt(handles[1], 0, 0), 0xFF000100u);

    struct Bad {
        const char* path;
        int count, xnum, ynum, w, h;
    };
    // The two counts of 2000000000 multiply to far more than an int holds, so the range check must
    // not rely on an int product.
    const Bad bad[] = {
        {"sheet.png", 4, 4, 1, 2, 1}, // four frames of 2 do not fit in 6 columns
        {"sheet.png", 6, 3, 3, 2, 1}, // three rows of 1 do not fit in 2
        {"sheet.png", 7, 3, 2, 2, 1}, // more frames than the cut holds
        {"sheet.png", 2, 0, 1, 2, 1},
        {"sheet.png", 2, 2, 1, -2, 1},
        {"sheet.png", 2, 2000000000, 2000000000, 2, 1},
        {"missing.png", 2, 2, 1, 2, 1},
    };
    for (const Bad& b : bad) {
        int out[8];
        // 77 is neither a handle expected here nor the failure value, so a slot that reads -1 was
        // written by the failing call.
        std::fill(std::begin(out), std::end(out), 77);
        EXPECT_EQ(LoadDivGraph(b.path, b.count, b.xnum, b.ynum, b.w, b.h, out), -1)
            << b.count << " " << b.xnum;
        for (int i = 0; i < std::max(0, std::min(b.count, 8)); i++) EXPECT_EQ(out[i], -1);
    }
}

TEST_F(PictureTest, FramesDrawOnlyTheirOwnPixels) {
    // Three frames of 2 x 2 side by side: red, green, blue; the middle one has a white right
    // column.
    std::vector<uint32_t> sheet(6 * 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 6; x++)
            sheet[y * 6 + x] = x < 2 ? 0xFFFF0000u : x < 4 ? 0xFF00FF00u : 0xFF0000FFu;
    // Indexes 3 and 9 are column 3 in rows 0 and 1, the right column of the middle frame.
    sheet[3] = sheet[9] = 0xFFFFFFFFu;
    dir.write("frames.png", MakeArgbPng(6, 2, sheet));
    int frames[3];
    ASSERT_EQ(LoadDivGraph("frames.png", 3, 3, 1, 2, 2, frames), 0);
    const uint32_t G = 0xFF00FF00u, W = 0xFFFFFFFFu, o = 0xFF000000u;

    int target = Target(4, 2);
    // Centred on (2, 1), the 2 x 2 frame covers columns 1 and 2 of both rows, and the mirror puts
    // its white column on the left.
    DrawRotaGraph(2, 1, 1.0, 0.0, frames[1], TRUE, TRUE); // mirrored, as the character facing right
    EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{o, W, G, o, o, W, G, o}));

    // A bilinear stretch samples only inside the frame, so no red or blue bleeds in at the edges.
    SetDrawMode(1);
    target = Target(8, 1);
    DrawExtendGraph(0, 0, 8, 1, frames[1], TRUE);
    for (uint32_t p : Pixels(target)) {
        // Any mix of green and white has full green and equal red and blue. Red from the left
        // frame or blue from the right one would upset that balance.
        EXPECT_EQ(p & 0xFF0000u, p == W ? 0xFF0000u : (p & 0xFF) << 16) << std::hex << p;
        EXPECT_EQ((p >> 8) & 0xFF, 0xFFu) << std::hex << p;
    }
    // The outermost pixels keep the pure edge colours, which a blend with the neighbouring frames
    // would change.
    EXPECT_EQ(PixelAt(target, 0, 0), G);
    EXPECT_EQ(PixelAt(target, 7, 0), W);
}

// Does not use the fixture, because the log settings are made before DxLib_Init, which the
// fixture's SetUp would already have called.
TEST(PictureLog, BadPicturesFailWithALogLine) {
    TempGameDir dir(false);
    HeadlessReset();
    SetOutApplicationLogValidFlag(TRUE);
    SetApplicationLogSaveDirectory("save_files");
    ASSERT_EQ(DxLib_Init(), 0);
    std::string good = MakeArgbPng(4, 4, std::vector<uint32_t>(16, 0xFF112233u));
    dir.write("truncated.png", good.substr(0, good.size() / 2));
    std::string corrupt = good;
    corrupt[good.size() / 2] ^= 0x5A; // breaks the image data's checksum
    dir.write("corrupt.png", corrupt);
    dir.write("empty.png", "");
    dir.write("text.png", "not a picture at all");
    std::string huge = good;
    // Byte 16 is the top byte of the big-endian width, after the 8-byte signature and the 4-byte
    // length and type of the first chunk. The width of 4 becomes 0x7F000004.
    huge[16] = 0x7F; // width 2130706436
    dir.write("huge.png", huge);
    // The last path is the log's own folder, so opening something that is not a file is covered
    // too.
    const char* paths[] = {"missing.png", "truncated.png", "corrupt.png", "empty.png",
                           "text.png",    "huge.png",      "save_files"};
    for (const char* path : paths) EXPECT_EQ(LoadGraph(path), -1) << path;
    int frames[2];
    EXPECT_EQ(LoadDivGraph("truncated.png", 2, 2, 1, 2, 2, frames), -1);
    // Failed loads, the divided one included, leave no handle behind.
    EXPECT_EQ(KitLiveGraphCount(), 0);
    // The log is read after the end because its last line is expected to report it.
    DxLib_End();

    std::string log = dir.read("save_files/Log.txt");
    std::istringstream lines(log);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // Stops here on a short log, since front and back need a line to read.
    ASSERT_GE(all.size(), 2u);
    EXPECT_NE(all.front().find("start"), std::string::npos);
    EXPECT_NE(all.back().find("end"), std::string::npos);
    for (const char* path : paths)
        EXPECT_NE(log.find(std::string(path) + " ("), std::string::npos) << path;
    EXPECT_NE(log.find("LoadDivGraph failed: truncated.png"), std::string::npos);
}

// The file exists from the start, so the early failure comes from the kit not running and not from
// a missing picture.
TEST(PictureLog, NothingLoadsBeforeStartOrAfterEnd) {
    TempGameDir dir(false);
    HeadlessReset();
    dir.write("a.png", MakeArgbPng(1, 1, {0xFFFFFFFFu}));
    EXPECT_EQ(LoadGraph("a.png"), -1);
    EXPECT_EQ(MakeScreen(4, 4, FALSE), -1);
    ASSERT_EQ(DxLib_Init(), 0);
    int a = LoadGraph("a.png");
    EXPECT_GT(a, 0);
    EXPECT_EQ(KitLiveGraphCount(), 1);
    DxLib_End();
    EXPECT_EQ(KitLiveGraphCount(), 0);
    // Ending the kit kills the handles it gave out, even one that was never deleted.
    EXPECT_EQ(GetGraphSize(a, nullptr, nullptr), -1);
    // And the kit starts again in the same process.
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_GT(LoadGraph("a.png"), 0);
    DxLib_End();
}

} // namespace

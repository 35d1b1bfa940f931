// Picture files: any bytes where the game expects a PNG (JPEG and TIFF are told by content),
// loaded whole and as a sheet, then drawn every way the game draws.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "kit/headless.h"
#include "kit/kit.h"

namespace {

constexpr const char* PICTURE_PATH = "game_files/picture.png";
// The off-screen target made once at start-up and shared by every draw. Nothing here clears it
// between inputs, so new pictures land on top of what earlier ones left.
int canvas = -1;

std::string MakeJpeg(bool grey) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and zero size, libjpeg allocates the output itself and the caller must
    // free it. The pointer and size are final only after jpeg_finish_compress, so the string is
    // built after that call.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 9;
    info.image_height = 5;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    unsigned char row[9 * 3];
    while (info.next_scanline < info.image_height) {
        // All 27 bytes are filled even for grey, where only the first 9 are read. The largest
        // value is 26 * 9 + 4 = 238, so nothing wraps.
        for (int i = 0; i < 27; i++)
            row[i] = static_cast<unsigned char>(i * 9 + info.next_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// Goes through a temporary file and returns empty bytes if that cannot be made or opened. The row
// buffer holds 3 pixels of 4 samples, so samples must not exceed 4.
std::string MakeTiff(int samples) {
    char path[] = "/tmp/vitralune-seed-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    TIFF* tif = TIFFOpen(path, "w");
    if (!tif) return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 3);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    // RGB accounts for three samples, so the fourth has to be declared; here it is premultiplied
    // alpha. The row values ignore that relation: pixel 1 of row 0 gets 160, 200, 240 and alpha
    // 280 - 256 = 24, colours larger than their alpha.
    if (samples == 4) {
        uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    uint8_t row[3 * 4];
    for (uint32_t r = 0; r < 2; r++) {
        for (int i = 0; i < 3 * samples; i++) row[i] = static_cast<uint8_t>(40 * i + r);
        TIFFWriteScanline(tif, row, r, 0);
    }
    // Closing writes out the TIFF directory, so the file can be read back only after this.
    TIFFClose(tif);
    std::string bytes = FuzzReadFile(path);
    std::remove(path);
    return bytes;
}

FuzzSeeds Seeds() {
    FuzzSeeds seeds;
    // The game's own smallest pictures: sheets, masks and blended edges as the game has them.
    namespace fs = std::filesystem;
    // A folder that cannot be opened yields no entries instead of throwing, and a failed file_size
    // returns the largest value, which the size test rejects.
    std::error_code ec;
    for (const char* folder : {"game", "menu", "edit"}) {
        const fs::path dir = fs::path(VITRALUNE_GAME_DIR) / "game_files/graph" / folder;
        std::vector<fs::path> small;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.file_size(ec) < 1200) small.push_back(entry.path());
        // Directory order is unspecified, so sorting keeps the choice repeatable: the first four
        // by path among those under 1200 bytes.
        std::sort(small.begin(), small.end());
        if (small.size() > 4) small.resize(4);
        for (const fs::path& path : small)
            seeds.push_back({path.filename().string(), FuzzReadFile(path.string())});
    }
    seeds.push_back({"rgb.jpg", MakeJpeg(false)});
    seeds.push_back({"grey.jpg", MakeJpeg(true)});
    seeds.push_back({"rgb.tif", MakeTiff(3)});
    seeds.push_back({"rgba.tif", MakeTiff(4)});
    return seeds;
}

// Every way the game puts a picture on the canvas: plain, masked, stretched (bilinear),
// turned and mirrored, and translucent.
void DrawEveryWay(int handle) {
    SetDrawScreen(canvas);
    DrawGraph(-5, 7, handle, TRUE);
    DrawGraph(300, 230, handle, FALSE);
    DrawExtendGraph(10, 10, 330, 250, handle, TRUE);
    // Squeezes the whole picture into a strip 1 pixel wide and 170 tall, the opposite extreme to
    // the 320 by 240 stretch above, which also runs 10 pixels past the right and bottom edges.
    DrawExtendGraph(40, 30, 41, 200, handle, FALSE);
    DrawRotaGraph(160, 120, 1.0, 0.0, handle, TRUE, TRUE);
    DrawRotaGraph(0, 239, 2.5, 0.7, handle, TRUE, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawGraph(3, 3, handle, TRUE);
    // The blend mode is global drawing state; left on, it would make the next picture's plain
    // draws translucent too.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSeedCorpus(argc, argv, Seeds);
    FuzzEnterGameFolder(false);
    // No link to the built assets was requested, so this is a real folder and the test picture
    // never overwrites the build's own files.
    std::filesystem::create_directories("game_files");
    HeadlessReset();
    SetDrawMode(1);
    if (DxLib_Init() == -1) std::abort();
    canvas = MakeScreen(320, 240, FALSE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWriteFile(PICTURE_PATH, data, size);
    int handle = LoadGraph(PICTURE_PATH);
    if (handle > 0) {
        int width = 0, height = 0;
        GetGraphSize(handle, &width, &height);
        DrawEveryWay(handle);
        DeleteGraph(handle);
    }
    // Cut into a sheet of frames, row by row, with a short last row as the game's sheets have.
    int frames[5];
    // Five frames of 3 by 2 pixels in a 3 by 2 grid need a picture of 9 by 4: the 9 by 5 JPEG
    // seeds are large enough, the 3 by 2 TIFF seeds are not. The array starts uninitialised, so it
    // is read only after a result of 0.
    if (LoadDivGraph(PICTURE_PATH, 5, 3, 2, 3, 2, frames) == 0) {
        for (int frame : frames) DrawEveryWay(frame);
        for (int frame : frames) DeleteGraph(frame);
    }
    return 0;
}

// JPEG pictures through libjpeg (always opaque).
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "kit/graph_store.h"

namespace {

// Decodes an in-memory JPEG one scanline at a time into opaque 0xAARRGGBB pixels. The public
// function owns the libjpeg state and the row buffer, while the inner decoder sets limits, picks
// the output layout and converts the rows. Fatal libjpeg errors return by longjmp, so objects with
// destructors stay with the caller, which destroys the decompressor and empties the picture on
// failure.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// The cast works because info->err points at manager, the first member of JpegError. libjpeg
// expects this handler never to return; its default one would end the process.
void ErrorExit(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void OutputMessage(j_common_ptr) {}

struct JpegJob {
    jpeg_decompress_struct info;
    JpegError error;
    std::vector<uint8_t> row;
};

bool Decode(JpegJob* job, const uint8_t* data, size_t size, PixelBlock* out) {
    jpeg_decompress_struct* info = &job->info;
    // Replaces the jump point set by the caller, so an error from here on makes this function
    // return false.
    if (setjmp(job->error.jump)) return false;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    if (info->image_width == 0 || info->image_height == 0 ||
        info->image_width > KIT_MAX_PICTURE_SIDE || info->image_height > KIT_MAX_PICTURE_SIDE)
        return false;
    bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    // libjpeg does not convert CMYK to RGB, so those pictures, YCCK included, come out as CMYK and
    // are converted below. Both layouts take four bytes per pixel, so one row size serves.
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    int w = static_cast<int>(info->output_width);
    int h = static_cast<int>(info->output_height);
    out->width = w;
    out->height = h;
    out->pixels.resize(static_cast<size_t>(w) * h);
    job->row.resize(static_cast<size_t>(w) * 4);
    while (info->output_scanline < info->output_height) {
        int r = static_cast<int>(info->output_scanline);
        JSAMPROW rows[1] = {job->row.data()};
        if (jpeg_read_scanlines(info, rows, 1) != 1) return false;
        uint32_t* d = out->pixels.data() + static_cast<size_t>(r) * w;
        const uint8_t* s = job->row.data();
        for (int c = 0; c < w; c++, s += 4) {
            if (cmyk) {
                // Adobe writes CMYK inverted: each byte already is 255 minus the ink.
                uint32_t k = s[3];
                // With inverted ink, the product of colour and black is the light left: 200 with k
                // 128 gives 200 * 128 / 255 = 100.
                d[c] = 0xFF000000u | ((s[0] * k / 255) << 16) | ((s[1] * k / 255) << 8) |
                       (s[2] * k / 255);
            } else {
                d[c] = 0xFF000000u | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
            }
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

bool KitDecodeJpeg(const uint8_t* data, size_t size, PixelBlock& out) {
    JpegJob job;
    job.info.err = jpeg_std_error(&job.error.manager);
    job.error.manager.error_exit = ErrorExit;
    job.error.manager.output_message = OutputMessage;
    if (setjmp(job.error.jump)) {
        jpeg_destroy_decompress(&job.info);
        out = PixelBlock{};
        return false;
    }
    jpeg_create_decompress(&job.info);
    bool ok = Decode(&job, data, size, &out);
    jpeg_destroy_decompress(&job.info);
    if (!ok) out = PixelBlock{};
    return ok;
}

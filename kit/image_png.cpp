// PNG pictures through libpng. libpng hands over 8-bit samples in blue-green-red order;
// palettes and their transparency are applied here from libpng's accessors.
#include <png.h>

#include <cstring>

#include "kit/graph_store.h"

namespace {

// Decodes an in-memory PNG into straight 0xAARRGGBB pixels. libpng pulls bytes through a read
// callback, reduces every format to 8-bit samples and fills a full set of rows, which are then
// packed into pixels by channel count or through a palette table. Errors jump back into the
// decoder, which returns false; the public function then frees the libpng structures and empties
// the picture.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

struct PngJob {
    PngSource source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> rows;
    std::vector<png_bytep> row_pointers;
};

// The position never passes the size, so the subtraction cannot wrap. A short read raises an error
// instead of returning, because libpng expects exactly the length it asked for.
void ReadCallback(png_structp png, png_bytep out, png_size_t length) {
    auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
    if (s->size - s->position < length) png_error(png, "truncated");
    std::memcpy(out, s->data + s->position, length);
    s->position += length;
}

void WarningCallback(png_structp, png_const_charp) {}
void ErrorCallback(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Everything that may longjmp lives here, apart from the C++ objects the caller owns.
bool Decode(PngJob* job, PixelBlock* out) {
    // Errors in the calls below land here. The row vectors belong to the job in the caller, so a
    // jump skips no destructor and they are still released.
    if (setjmp(png_jmpbuf(job->png))) return false;
    png_structp png = job->png;
    png_infop info = job->info;
    png_set_read_fn(png, &job->source, ReadCallback);
    // A picture over the limit fails inside png_read_info, before any row memory is allocated.
    png_set_user_limits(png, KIT_MAX_PICTURE_SIDE, KIT_MAX_PICTURE_SIDE);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0) return false;

    png_set_strip_16(png);
    // Gives 1, 2 and 4-bit samples a byte each without scaling them, so palette indices keep their
    // values; the grey expansion below does scale, turning a 1-bit 1 into 255.
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    }
    if (colour == PNG_COLOR_TYPE_RGB && png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Must follow every transform request and precede the row size and channel queries, which then
    // describe the converted rows: RGB with a transparent colour reports 4 channels, not 3.
    png_read_update_info(png, info);

    size_t row_bytes = png_get_rowbytes(png, info);
    int channels = png_get_channels(png, info);
    // The whole picture is held at once because the passes of an interlaced PNG return to the same
    // rows.
    job->rows.resize(row_bytes * height);
    job->row_pointers.resize(height);
    for (png_uint_32 r = 0; r < height; r++)
        job->row_pointers[r] = job->rows.data() + r * row_bytes;
    png_read_image(png, job->row_pointers.data());

    // The palette and its transparency, as stored; indices past the palette show black.
    uint32_t palette[256];
    // Filling all 256 entries first means any index byte reads a defined colour, even when the
    // file's palette is shorter.
    for (uint32_t& p : palette) p = 0xFF000000u;
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &entries, &count) && entries) {
            for (int i = 0; i < count && i < 256; i++)
                palette[i] = 0xFF000000u | (uint32_t(entries[i].red) << 16) |
                             (uint32_t(entries[i].green) << 8) | entries[i].blue;
        }
        png_bytep alphas = nullptr;
        int alpha_count = 0;
        // The alpha list may be shorter than the palette; entries beyond it stay opaque. With 2
        // alphas and 16 colours, only entries 0 and 1 change.
        if (png_get_tRNS(png, info, &alphas, &alpha_count, nullptr) && alphas) {
            for (int i = 0; i < alpha_count && i < 256; i++)
                palette[i] = (palette[i] & 0x00FFFFFFu) | (uint32_t(alphas[i]) << 24);
        }
    }

    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->pixels.resize(static_cast<size_t>(width) * height);
    for (png_uint_32 r = 0; r < height; r++) {
        const uint8_t* s = job->row_pointers[r];
        uint32_t* d = out->pixels.data() + static_cast<size_t>(r) * width;
        for (png_uint_32 c = 0; c < width; c++) {
            // Palette rows also have one channel, so -1 keeps their indices from being taken for
            // grey levels.
            switch (colour == PNG_COLOR_TYPE_PALETTE ? -1 : channels) {
            case -1: d[c] = palette[s[c]]; break;
            // The multiplication copies the grey level into all three colour bytes: 0x80 becomes
            // 0x808080.
            case 1: d[c] = 0xFF000000u | s[c] * 0x010101u; break;
            case 2: d[c] = (uint32_t(s[2 * c + 1]) << 24) | s[2 * c] * 0x010101u; break;
            case 3:
                d[c] = 0xFF000000u | (uint32_t(s[3 * c + 2]) << 16) |
                       (uint32_t(s[3 * c + 1]) << 8) | s[3 * c];
                break;
            default:
                d[c] = (uint32_t(s[4 * c + 3]) << 24) | (uint32_t(s[4 * c + 2]) << 16) |
                       (uint32_t(s[4 * c + 1]) << 8) | s[4 * c];
                break;
            }
        }
    }
    // Reads the chunks after the pixels; an error here still jumps back and fails the whole
    // decode.
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool KitDecodePng(const uint8_t* data, size_t size, PixelBlock& out) {
    PngJob job;
    job.source = {data, size, 0};
    job.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorCallback, WarningCallback);
    if (!job.png) return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        png_destroy_read_struct(&job.png, nullptr, nullptr);
        return false;
    }
    bool ok = Decode(&job, &out);
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (!ok) out = PixelBlock{};
    return ok;
}

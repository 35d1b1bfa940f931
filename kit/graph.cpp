// Picture handles: loading, cutting sheets, off-screen targets.
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/file_stream.h"
#include "kit/graph_store.h"
#include "kit/inspect.h"
#include "kit/kit.h"
#include "kit/kit_state.h"

// Slot 0 stays empty so that a handle is its index. Handles are never reused within a run,
// so a stale handle finds nothing rather than someone else's picture.
static std::vector<std::unique_ptr<Graph>> graphs(1);
// Counts occupied slots only; graphs.size() also includes deleted ones.
static int live_graphs = 0;
// Kept outside the slots, so it has no index handle and is not in the live count.
static Graph back_buffer;

Graph* KitGraphGet(int handle) {
    if (handle <= 0 || static_cast<size_t>(handle) >= graphs.size()) return nullptr;
    return graphs[handle].get();
}

int KitGraphAdd(Graph graph) {
    if (!kit_started) return -1;
    graphs.push_back(std::make_unique<Graph>(std::move(graph)));
    live_graphs++;
    return static_cast<int>(graphs.size() - 1);
}

void KitGraphFreeAll() {
    // Slots are emptied but not removed, so later handles continue upwards and old ones keep
    // finding null.
    for (auto& g : graphs) g.reset();
    live_graphs = 0;
    back_buffer = Graph{};
}

Graph* KitBackBuffer() {
    // A missing block is what marks the back buffer as not created.
    return back_buffer.block ? &back_buffer : nullptr;
}

void KitBackBufferCreate(int width, int height) {
    back_buffer = Graph{};
    back_buffer.block = std::make_shared<PixelBlock>();
    back_buffer.block->width = width;
    back_buffer.block->height = height;
    back_buffer.block->pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    back_buffer.width = width;
    back_buffer.height = height;
    back_buffer.is_screen = true;
    back_buffer.has_alpha = false;
    back_buffer.alpha = AlphaKind::kOpaque;
}

AlphaKind KitMeasureAlpha(const Graph& graph) {
    bool all_opaque = true;
    for (int r = 0; r < graph.height; r++) {
        const uint32_t* p = graph.row(r);
        for (int c = 0; c < graph.width; c++) {
            uint32_t a = p[c] >> 24;
            if (a != 255) {
                // One partial alpha settles the answer, so the scan stops; telling opaque from
                // masked takes every pixel.
                if (a != 0) return AlphaKind::kBlended;
                all_opaque = false;
            }
        }
    }
    return all_opaque ? AlphaKind::kOpaque : AlphaKind::kMasked;
}

static void LogLoadFailure(const char* operation, const char* path, const char* why) {
    char line[600];
    std::snprintf(line, sizeof line, "%s failed: %s (%s)", operation, path ? path : "(null)", why);
    KitLogLine(line);
}

// Reads and decodes a picture file; the reason of a failure goes to `why`.
static std::shared_ptr<PixelBlock> LoadPicture(const char* path, const char** why) {
    KitFile* file = KitFileOpen(path);
    if (!file) {
        *why = "file not found or unreadable";
        return nullptr;
    }
    const uint8_t* d = KitFileData(file);
    size_t n = static_cast<size_t>(KitFileSize(file));
    auto block = std::make_shared<PixelBlock>();
    bool ok = false;
    // The leading bytes choose the decoder, not the file name. Each length test comes first so
    // that a short file is not read past its end.
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) {
        ok = KitDecodePng(d, n, *block);
    } else if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
        ok = KitDecodeJpeg(d, n, *block);
    } else if (n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0)) {
        ok = KitDecodeTiff(d, n, *block);
    } else {
        *why = "not a PNG, JPEG or TIFF picture";
        KitFileClose(file);
        return nullptr;
    }
    // The decoders read straight from the stream's buffer, so it can be closed only after they
    // return.
    KitFileClose(file);
    if (!ok) {
        *why = "damaged or unsupported picture";
        return nullptr;
    }
    return block;
}

static Graph ViewOf(const std::shared_ptr<PixelBlock>& block, int x, int y, int w, int h) {
    Graph g;
    g.block = block;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    // Measured per view, so an opaque frame keeps the fast copy even when other frames of its
    // sheet have holes. The corner and size must be set first, because row() depends on them.
    g.alpha = KitMeasureAlpha(g);
    return g;
}

int LoadGraph(const char* path) {
    if (!kit_started || !path) return -1;
    const char* why = "";
    std::shared_ptr<PixelBlock> block = LoadPicture(path, &why);
    if (!block) {
        LogLoadFailure("LoadGraph", path, why);
        return -1;
    }
    return KitGraphAdd(ViewOf(block, 0, 0, block->width, block->height));
}

int LoadDivGraph(const char* path, int count, int xnum, int ynum, int w, int h, int* handles,
                 int /*not_use_3d*/) {
    // Done before any check, so a failed call leaves -1 in the array and not old values.
    if (handles)
        for (int i = 0; i < count; i++) handles[i] = -1;
    if (!kit_started || !path || !handles) return -1;
    // The product is taken in 64 bits so that large cell counts cannot overflow. A count below
    // xnum * ynum is allowed and leaves the last cells unused.
    if (count <= 0 || xnum <= 0 || ynum <= 0 || w <= 0 || h <= 0 ||
        static_cast<int64_t>(count) > static_cast<int64_t>(xnum) * ynum) {
        LogLoadFailure("LoadDivGraph", path, "bad cut");
        return -1;
    }
    const char* why = "";
    std::shared_ptr<PixelBlock> block = LoadPicture(path, &why);
    if (!block) {
        LogLoadFailure("LoadDivGraph", path, why);
        return -1;
    }
    // Checked before the first KitGraphAdd, so a cut that does not fit creates no handles, and no
    // view reaches outside the block.
    if (static_cast<int64_t>(xnum) * w > block->width ||
        static_cast<int64_t>(ynum) * h > block->height) {
        LogLoadFailure("LoadDivGraph", path, "picture smaller than the cut");
        return -1;
    }
    // Frames run left to right, then down: with xnum = 4, frame 5 is column 1 of row 1.
    for (int i = 0; i < count; i++)
        handles[i] = KitGraphAdd(ViewOf(block, (i % xnum) * w, (i / xnum) * h, w, h));
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    Graph* g = handle == DX_SCREEN_BACK ? KitBackBuffer() : KitGraphGet(handle);
    if (!g) return -1;
    if (width) *width = g->width;
    if (height) *height = g->height;
    return 0;
}

int DeleteGraph(int handle) {
    if (!KitGraphGet(handle)) return -1;
    // This drops one reference to the pixel block. Frames cut from the same sheet keep it alive
    // until the last of them is deleted.
    graphs[handle].reset();
    live_graphs--;
    return 0;
}

int MakeScreen(int width, int height, int use_alpha) {
    if (!kit_started || width <= 0 || height <= 0 || width > KIT_MAX_PICTURE_SIDE ||
        height > KIT_MAX_PICTURE_SIDE)
        return -1;
    auto block = std::make_shared<PixelBlock>();
    block->width = width;
    block->height = height;
    block->pixels.assign(static_cast<size_t>(width) * height, use_alpha ? 0u : 0xFF000000u);
    Graph g;
    g.block = block;
    g.width = width;
    g.height = height;
    g.is_screen = true;
    g.has_alpha = use_alpha != 0;
    // A screen's pixels change with drawing and its kind is not measured again, so an alpha screen
    // takes the kind that promises nothing.
    g.alpha = use_alpha ? AlphaKind::kBlended : AlphaKind::kOpaque;
    return KitGraphAdd(std::move(g));
}

int KitGraphPixels(int handle, const uint32_t** pixels, int* width, int* height, int* pitch) {
    Graph* g = handle == DX_SCREEN_BACK ? KitBackBuffer() : KitGraphGet(handle);
    if (!g) return -1;
    // Points at the live pixels, not a copy. Rows are pitch apart, which exceeds the width for a
    // frame of a wider sheet.
    if (pixels) *pixels = g->row(0);
    if (width) *width = g->width;
    if (height) *height = g->height;
    if (pitch) *pitch = g->pitch();
    return 0;
}

int KitLiveGraphCount() {
    return live_graphs;
}

int KitCreateGraph(int width, int height, const uint32_t* argb) {
    if (!argb || width <= 0 || height <= 0 || width > KIT_MAX_PICTURE_SIDE ||
        height > KIT_MAX_PICTURE_SIDE)
        return -1;
    auto block = std::make_shared<PixelBlock>();
    block->width = width;
    block->height = height;
    // The caller's pixels are copied as tightly packed rows, so the array need not outlive the
    // call.
    block->pixels.assign(argb, argb + static_cast<size_t>(width) * height);
    // KitGraphAdd makes the started check here and returns -1 when it fails; the new block is then
    // released.
    return KitGraphAdd(ViewOf(block, 0, 0, width, height));
}

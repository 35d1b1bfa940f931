/*
 * Collects finished images in one shared list, keyed by path, and can lay them all out on a single
 * review sheet. AddPicture appends an image; FindPicture lends an earlier one by reference, so a
 * picture can be built from parts of another as long as that one was added first. A repeated or
 * missing path ends the program. MakeContactSheet only reads the list, so it shows what had been
 * added by the time of the call.
 */
#include "pictures.h"

#include "font.h"
#include "style.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A deque because push_back leaves references to its existing elements valid: a Picture& or Image&
// handed out here survives later additions.
std::deque<Picture>& AllPictures() {
    static std::deque<Picture> pictures;
    return pictures;
}

Picture& AddPicture(const std::string& path, Image img, int frame_w, int frame_h) {
    for (Picture& p : AllPictures())
        if (p.path == path) {
            std::fprintf(stderr, "assetgen: %s made twice\n", path.c_str());
            std::abort();
        }
    AllPictures().push_back(Picture{path, std::move(img), frame_w, frame_h});
    return AllPictures().back();
}

Image& FindPicture(const std::string& path) {
    for (Picture& p : AllPictures())
        if (p.path == path) return p.img;
    std::fprintf(stderr, "assetgen: %s is needed before it is made\n", path.c_str());
    std::abort();
}

Image MakeContactSheet() {
    // Shelf packing: pictures at 2x, left to right, each with its path above it.
    const int width = 1280, pad = 8, label = 10;
    struct Place {
        const Picture* p;
        int x, y;
    };
    std::vector<Place> places;
    int x = pad, y = pad, shelf = 0;
    for (const Picture& p : AllPictures()) {
        int w = std::max(p.img.w * 2, int(p.path.size()) * 8), h = p.img.h * 2 + label;
        // The clamp to 1264 lets a very wide picture fit the test below exactly at the left margin
        // (8 + 1264 = 1272), so it takes one shelf alone.
        if (w > width - 2 * pad) w = width - 2 * pad;
        if (x + w > width - pad) x = pad, y += shelf + pad, shelf = 0;
        places.push_back({&p, x, y});
        x += w + pad;
        shelf = std::max(shelf, h);
    }
    Image sheet(width, y + shelf + pad);
    View v(sheet);
    // A checkerboard shows where pictures are transparent.
    for (int j = 0; j < sheet.h; ++j)
        for (int i = 0; i < sheet.w; ++i)
            v.set(i, j, ((i / 8 + j / 8) & 1) ? RGB(58, 58, 66) : RGB(44, 44, 52));
    for (const Place& pl : places) {
        DrawText(v, pl.x, pl.y, pl.p->path, TextNormal());
        View src(const_cast<Image&>(pl.p->img));
        BlitScaled(v, src, pl.x, pl.y + label, 2);
        if (pl.p->frame_w > 0) {
            // Faint lines along the cut.
            for (int fx = pl.p->frame_w; fx < pl.p->img.w; fx += pl.p->frame_w)
                VLine(v, pl.x + fx * 2, pl.y + label, pl.y + label + pl.p->img.h * 2 - 1,
                      RGB(255, 0, 255, 60));
            // frame_h must be above zero whenever frame_w is, or this loop would never advance.
            for (int fy = pl.p->frame_h; fy < pl.p->img.h; fy += pl.p->frame_h)
                HLine(v, pl.x, pl.x + pl.p->img.w * 2 - 1, pl.y + label + fy * 2,
                      RGB(255, 0, 255, 60));
        }
    }
    return sheet;
}

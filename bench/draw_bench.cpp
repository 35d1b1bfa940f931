// One play-like frame on the 320 x 240 canvas: 255 background tiles, 255 cells of 16 x 16
// with alpha, 30 effects, 10 HUD pictures and the translucent pause box. The same draw list
// goes through SDL2's own software blitter (SDL_BlitSurface with blending) as the reference.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kit/headless.h"
#include "kit/inspect.h"
#include "kit/kit.h"

namespace {

// Pixels are 0xAARRGGBB words, row by row without padding, so the vector holds width * height of
// them.
struct Sprite {
    int width, height;
    std::vector<uint32_t> pixels;
};

// sprite indexes the list MakeSprites returns; x and y are the top left corner, and the picture
// may reach past the canvas edge.
struct Place {
    int sprite, x, y;
};

// Pictures like the game's: opaque tiles, cells with a transparent surround and soft
// edges, glowing effects, small HUD glyphs.
std::vector<Sprite> MakeSprites() {
    std::vector<Sprite> sprites;
    Sprite tile{16, 16, std::vector<uint32_t>(256)};
    for (int i = 0; i < 256; i++)
        tile.pixels[i] = 0xFF203040u + static_cast<uint32_t>((i * 7) & 15);
    sprites.push_back(tile);
    for (int kind = 0; kind < 4; kind++) {
        Sprite cell{16, 16, std::vector<uint32_t>(256)};
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // Steps from the middle four pixels: 0 there, 14 in the corners. Kind 0 is opaque
                // for d 0..8, half clear for 9 and 10, and clear from 11; kind 3 leaves just the
                // four corners clear.
                int d = (x < 8 ? 7 - x : x - 8) + (y < 8 ? 7 - y : y - 8);
                uint32_t a = d < 9 + kind ? 255u : d < 11 + kind ? 128u : 0u;
                cell.pixels[y * 16 + x] =
                    a << 24 | static_cast<uint32_t>(0x4080C0 + kind * 0x101010 + x * 3);
            }
        sprites.push_back(cell);
    }
    Sprite effect{16, 16, std::vector<uint32_t>(256)};
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            // The cut at 64 keeps 255 - 4d from going negative, as d 63 would still give 3. With
            // the centre at (8, 8), row 0 and column 0 stay clear.
            uint32_t a = d >= 64 ? 0u : static_cast<uint32_t>(255 - d * 4);
            effect.pixels[y * 16 + x] = a << 24 | 0xFFE0A0u;
        }
    sprites.push_back(effect);
    Sprite glyph{8, 8, std::vector<uint32_t>(64)};
    for (int i = 0; i < 64; i++) glyph.pixels[i] = (i % 3 ? 0xFF000000u : 0u) | 0xF0F0F0u;
    sprites.push_back(glyph);
    return sprites;
}

// These follow the push order in MakeSprites, with the four cells at 1..4; a picture inserted
// there shifts the indexes here.
constexpr int kTile = 0, kFirstCell = 1, kEffect = 5, kGlyph = 6;

// List order is painting order: later entries cover earlier ones.
std::vector<Place> MakeDrawList() {
    std::vector<Place> list;
    for (int c = 0; c < 17; c++)
        for (int r = 0; r < 15; r++) list.push_back({kTile, 24 + 16 * c, 16 * r});
    for (int c = 0; c < 17; c++)
        for (int r = 0; r < 15; r++)
            list.push_back({kFirstCell + (c + r) % 4, 24 + 16 * c, 16 * r});
    // The steps scatter the effects, some over the canvas edge: i 13 gives x 20 + 481 % 280 = 221
    // and y 689 % 230 = 229, so its last five rows are clipped.
    for (int i = 0; i < 30; i++) list.push_back({kEffect, 20 + (i * 37) % 280, (i * 53) % 230});
    for (int i = 0; i < 10; i++) list.push_back({kGlyph, 25 + 8 * i, 1});
    return list;
}

const std::vector<Sprite> sprites = MakeSprites();
const std::vector<Place> draw_list = MakeDrawList();

void BM_KitFrame(benchmark::State& state) {
    HeadlessReset();
    DxLib_Init();
    int canvas = MakeScreen(320, 240, FALSE);
    std::vector<int> handles;
    // Handles keep the order of sprites, so a Place's index fits both.
    for (const Sprite& s : sprites)
        handles.push_back(KitCreateGraph(s.width, s.height, s.pixels.data()));
    SetDrawScreen(canvas);
    unsigned int black = GetColor(0, 0, 0);
    for (auto _ : state) {
        ClearDrawScreen();
        for (const Place& p : draw_list) DrawGraph(p.x, p.y, handles[p.sprite], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
        DrawBox(24, 10, 296, 230, black, TRUE);
        // Without this reset the next iteration's pictures would be drawn with the box's blending.
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        const uint32_t* pixels = nullptr;
        KitGraphPixels(canvas, &pixels, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(pixels[160 * 320 + 100]);
    }
    DxLib_End();
}

void BM_SdlFrame(benchmark::State& state) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<SDL_Surface*> surfaces;
    for (size_t i = 0; i < sprites.size(); i++) {
        const Sprite& s = sprites[i];
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // Copied row by row because SDL may make the pitch larger than width * 4.
        for (int y = 0; y < s.height; y++)
            SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                       s.pixels.data() + y * s.width, static_cast<size_t>(s.width) * 4);
        SDL_SetSurfaceBlendMode(surface, i == kTile ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        surfaces.push_back(surface);
    }
    // The same 272 x 220 area as the kit's box from (24, 10) to (296, 230); opaque black with
    // alpha mod 128 gives the matching translucency.
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, 272, 220, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 0, 0, 0, 255));
    SDL_SetSurfaceBlendMode(box, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(box, 128);
    for (auto _ : state) {
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 255));
        for (const Place& p : draw_list) {
            // SDL_BlitSurface ignores the width and height here and writes the clipped rectangle
            // back, so each blit needs a fresh one.
            SDL_Rect to{p.x, p.y, 0, 0};
            SDL_BlitSurface(surfaces[p.sprite], nullptr, canvas, &to);
        }
        SDL_Rect to{24, 10, 0, 0};
        SDL_BlitSurface(box, nullptr, canvas, &to);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(canvas->pixels)[160 * 320 + 100]);
    }
    for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
    SDL_FreeSurface(box);
    SDL_FreeSurface(canvas);
}

} // namespace

// Both benchmarks share these settings so that their aggregates compare directly.
BENCHMARK(BM_KitFrame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

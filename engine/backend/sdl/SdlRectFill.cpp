// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlRectFill.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace sdl {
namespace {

// Big enough that a full-window dimming takes a few dozen blits, small enough to keep.
constexpr int kTileWidth = 256;
constexpr int kTileHeight = 64;

}  // namespace

SdlRectFill::SdlRectFill(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRectFill::~SdlRectFill() {
    if (tile_) SDL_DestroyTexture(tile_);
}

// The tile is ARGB8888, as the filler's surface: the same blitter blends it.
bool SdlRectFill::colorTile(unsigned char r, unsigned char g, unsigned char b,
                            unsigned char a) {
    const Uint32 argb = Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | Uint32(b);
    if (painted_ && color_ == argb) return true;
    if (!tile_) {
        tile_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, kTileWidth, kTileHeight);
        if (!tile_) return false;
        SDL_SetTextureBlendMode(tile_, SDL_BLENDMODE_BLEND);
    }
    void* pixels = nullptr;
    int pitch = 0;
    // Locking waits for the draws queued with the tile's old colour.
    if (SDL_LockTexture(tile_, nullptr, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < kTileHeight; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
        std::fill(row, row + kTileWidth, argb);
    }
    SDL_UnlockTexture(tile_);
    color_ = argb;
    painted_ = true;
    return true;
}

bool SdlRectFill::fill(int x0, int y0, int x1, int y1, unsigned char r, unsigned char g,
                       unsigned char b, unsigned char a, const CopyTap& tap) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    // Nothing outside the window is drawn either way.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    if (x0 >= x1 || y0 >= y1) return true;
    if (!colorTile(r, g, b, a)) return false;
    for (int y = y0; y < y1; y += kTileHeight) {
        for (int x = x0; x < x1; x += kTileWidth) {
            const SDL_Rect source{0, 0, std::min(kTileWidth, x1 - x),
                                  std::min(kTileHeight, y1 - y)};
            const SDL_Rect destination{x, y, source.w, source.h};
            if (tap) tap(renderer_, tile_, source, destination);
            SDL_RenderCopy(renderer_, tile_, &source, &destination);
        }
    }
    return true;
}

}  // namespace sdl
}  // namespace engine

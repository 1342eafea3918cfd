// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlSurfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace engine {
namespace sdl {

SdlSurfaceImage::~SdlSurfaceImage() { SDL_FreeSurface(surface_); }

SdlSurfaceImage::SdlSurfaceImage(SDL_Surface* surface)
    : surface_(surface), width_(surface ? surface->w : 0), height_(surface ? surface->h : 0) {}

bool SdlSurfaceImage::toRgba(PixelBuffer& out) {
    std::string error;
    SDL_Surface* surface = surface_;
    surface_ = nullptr;
    return convert(surface, out, error);
}

// The colours of an 8-bit palette image (most of the game's files: they are written with a
// palette wherever 256 colours hold the picture), the colour key's made clear as SDL's
// conversion makes it. False for other forms.
bool SdlSurfaceImage::paletteOf(SDL_Surface* decoded, Color4B (&table)[256]) {
    const SDL_Palette* palette = decoded->format->palette;
    if (decoded->format->format != SDL_PIXELFORMAT_INDEX8 || !palette || SDL_MUSTLOCK(decoded)) {
        return false;
    }
    for (Color4B& c : table) c = Color4B(0, 0, 0, 0);
    for (int i = 0; i < palette->ncolors && i < 256; ++i) {
        const SDL_Color& c = palette->colors[i];
        table[i] = Color4B(c.r, c.g, c.b, c.a);
    }
    Uint32 key = 0;
    if (SDL_GetColorKey(decoded, &key) == 0 && key < 256) table[key].a = 0;
    return true;
}

// The indices row by row and the colours they use the table of.
bool SdlSurfaceImage::copyIndices(SDL_Surface* decoded, IndexedPixels& out) {
    Color4B table[256];
    if (!SdlSurfaceImage::paletteOf(decoded, table)) return false;
    out.width = decoded->w;
    out.height = decoded->h;
    out.colors.assign(table, table + 256);
    out.indices.clear();
    out.indices.reserve(size_t(decoded->w) * size_t(decoded->h));
    for (int y = 0; y < decoded->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(decoded->pixels) + size_t(y) * decoded->pitch;
        out.indices.insert(out.indices.end(), row, row + decoded->w);
    }
    return true;
}

namespace {

// An 8-bit palette image through the table of its colours.
bool copyIndexed(SDL_Surface* decoded, PixelBuffer& out) {
    Color4B table[256];
    if (!SdlSurfaceImage::paletteOf(decoded, table)) return false;
    out.width = decoded->w;
    out.height = decoded->h;
    out.rgba.resize(size_t(decoded->w) * size_t(decoded->h) * 4);
    uint8_t* to = out.rgba.data();
    for (int y = 0; y < decoded->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(decoded->pixels) + size_t(y) * decoded->pitch;
        for (int x = 0; x < decoded->w; ++x, to += 4) std::memcpy(to, &table[row[x]], 4);
    }
    return true;
}

// Straight from the decoded pixels into the buffer, converted on the way (one copy). Other
// palettes and colour keys need SDL's surface conversion: false leaves those to it.
bool copyConverted(SDL_Surface* decoded, PixelBuffer& out) {
    if (copyIndexed(decoded, out)) return true;
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) || SDL_HasColorKey(decoded) ||
        SDL_MUSTLOCK(decoded)) {
        return false;
    }
    out.width = decoded->w;
    out.height = decoded->h;
    const size_t bytes = size_t(decoded->w) * size_t(decoded->h) * 4;
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && decoded->pitch == decoded->w * 4) {
        const auto* pixels = static_cast<const uint8_t*>(decoded->pixels);
        out.rgba.assign(pixels, pixels + bytes);  // already the layout: a copy, no zeroing first
        return true;
    }
    out.rgba.resize(bytes);
    if (SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels,
                          decoded->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                          decoded->w * 4) == 0) {
        return true;
    }
    out = PixelBuffer();
    return false;
}

}  // namespace

// Tightly packed RGBA bytes (r, g, b, a in memory order).
bool SdlSurfaceImage::convert(SDL_Surface* decoded, PixelBuffer& out, std::string& error) {
    if (!decoded) return false;
    if (copyConverted(decoded, out)) {
        SDL_FreeSurface(decoded);
        return true;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + size_t(y) * rgba->w * 4, src + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace sdl
}  // namespace engine

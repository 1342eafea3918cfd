#include "backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace sdl {

namespace {

// Converts any decoded surface to tightly packed RGBA bytes (r, g, b, a in memory order).
bool toRGBA(SDL_Surface* decoded, PixelBuffer& out, std::string& error) {
    if (!decoded) {
        error = IMG_GetError();
        return false;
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

}  // namespace

bool SdlImageDecoder::decodeFile(const std::string& fullPath, PixelBuffer& out, std::string& error) {
    return toRGBA(IMG_Load(fullPath.c_str()), out, error);
}

bool SdlImageDecoder::decodeMemory(const uint8_t* data, size_t size, PixelBuffer& out,
                                   std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    return toRGBA(IMG_Load_RW(rw, 1), out, error);
}

bool SdlImageDecoder::writePng(const std::string& fullPath, const PixelBuffer& pixels,
                               std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < size_t(pixels.width) * pixels.height * 4) {
        error = "no pixels";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(surface, fullPath.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace sdl
}  // namespace engine

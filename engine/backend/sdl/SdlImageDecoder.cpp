// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "backend/ImageFileCheck.h"

namespace engine {
namespace sdl {

namespace {

// The colours of an 8-bit palette image (most of the game's files: they are written with a
// palette wherever 256 colours hold the picture), the colour key's made clear as SDL's
// conversion makes it. False for other forms.
bool paletteOf(SDL_Surface* decoded, Color4B (&table)[256]) {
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

// An 8-bit palette image through the table of its colours.
bool copyIndexed(SDL_Surface* decoded, PixelBuffer& out) {
    Color4B table[256];
    if (!paletteOf(decoded, table)) return false;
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

// The indices row by row and the colours they use the table of.
bool copyIndices(SDL_Surface* decoded, IndexedPixels& out) {
    Color4B table[256];
    if (!paletteOf(decoded, table)) return false;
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

// Converts any decoded surface to tightly packed RGBA bytes (r, g, b, a in memory order).
bool toRGBA(SDL_Surface* decoded, PixelBuffer& out, std::string& error) {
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

// Reads at most one byte more than the largest file accepted, so the check can refuse it.
bool readEncoded(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    bytes.clear();
    char buffer[65536];
    while (in && bytes.size() <= ImageFileCheck::kMaxFileBytes) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

// Only the format asked for is decoded (SDL_image would take any format it knows by its first
// bytes), and only once the structure and the size have passed the check. Null (error set)
// when it does not decode.
SDL_Surface* decodeChecked(const uint8_t* data, size_t size, ImageFileCheck::Format format,
                           std::string& error) {
    ImageFileCheck::Header header;
    if (!ImageFileCheck::check(data, size, format, header, error)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* decoded = format == ImageFileCheck::Format::Png ? IMG_LoadPNG_RW(rw)
                                                                 : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        error = IMG_GetError();
    } else if (decoded->w != header.width || decoded->h != header.height) {
        SDL_FreeSurface(decoded);
        error = "the decoded size differs from the header's";
        return nullptr;
    }
    return decoded;
}

SDL_Surface* decodeFileChecked(const std::string& fullPath, std::string& error) {
    ImageFileCheck::Format format;
    if (!ImageFileCheck::formatForName(fullPath, format)) {
        error = "not a .png, .jpg or .jpeg file";
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!readEncoded(fullPath, bytes, error)) return nullptr;
    return decodeChecked(bytes.data(), bytes.size(), format, error);
}

}  // namespace

// SDL_image sets its decoders up on first use; here, before any thread decodes.
SdlImageDecoder::SdlImageDecoder() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

bool SdlImageDecoder::decodeFile(const std::string& fullPath, PixelBuffer& out, std::string& error) {
    return toRGBA(decodeFileChecked(fullPath, error), out, error);
}

// Another form is given back undecoded rather than converted: the caller decodes it as RGBA.
bool SdlImageDecoder::decodeFileIndexed(const std::string& fullPath, IndexedPixels& out,
                                        std::string& error) {
    SDL_Surface* decoded = decodeFileChecked(fullPath, error);
    if (!decoded) return false;
    const bool indexed = copyIndices(decoded, out);
    SDL_FreeSurface(decoded);
    return indexed;
}

bool SdlImageDecoder::decodeMemory(const uint8_t* data, size_t size, PixelBuffer& out,
                                   std::string& error) {
    ImageFileCheck::Format format;
    if (!data || !ImageFileCheck::formatOfData(data, size, format)) {
        error = "not a PNG or JPEG image";
        return false;
    }
    return toRGBA(decodeChecked(data, size, format, error), out, error);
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

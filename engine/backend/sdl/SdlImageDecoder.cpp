// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "backend/ImageFileCheck.h"
#include "backend/sdl/SdlSurfaceImage.h"

namespace engine {
namespace sdl {

namespace {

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
    return SdlSurfaceImage::convert(decodeFileChecked(fullPath, error), out, error);
}

std::unique_ptr<DecodedImage> SdlImageDecoder::decodeFileForTexture(const std::string& fullPath,
                                                                    std::string& error) {
    SDL_Surface* decoded = decodeFileChecked(fullPath, error);
    if (!decoded) return nullptr;
    return std::make_unique<SdlSurfaceImage>(decoded);
}

// Another form is given back undecoded rather than converted: the caller decodes it as RGBA.
bool SdlImageDecoder::decodeFileIndexed(const std::string& fullPath, IndexedPixels& out,
                                        std::string& error) {
    SDL_Surface* decoded = decodeFileChecked(fullPath, error);
    if (!decoded) return false;
    const bool indexed = SdlSurfaceImage::copyIndices(decoded, out);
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
    return SdlSurfaceImage::convert(decodeChecked(data, size, format, error), out, error);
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

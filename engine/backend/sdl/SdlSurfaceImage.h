// SPDX-License-Identifier: MIT
#pragma once

#include "backend/Backend.h"

struct SDL_Surface;

namespace engine {
namespace sdl {

// SDL_image's surface of a decoded file, which SdlTextures expands or converts straight into
// a texture's memory; and the conversions of such a surface to RGBA.
class SdlSurfaceImage : public DecodedImage {
public:
    explicit SdlSurfaceImage(SDL_Surface* surface);  // takes it over
    SdlSurfaceImage(const SdlSurfaceImage&) = delete;
    SdlSurfaceImage& operator=(const SdlSurfaceImage&) = delete;
    ~SdlSurfaceImage() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Gives the surface up to the pixels.
    bool toRgba(PixelBuffer& out) override;
    // Null once toRgba took it.
    SDL_Surface* surface() const { return surface_; }

    // Converts any decoded surface to tightly packed RGBA bytes and frees it; false (error
    // set) when it cannot, or when decoded is null (error already set by the decoder).
    static bool convert(SDL_Surface* decoded, PixelBuffer& out, std::string& error);
    // The colours of an 8-bit palette surface, the colour key's made clear as SDL's
    // conversion makes it; false for other forms.
    static bool paletteOf(SDL_Surface* decoded, Color4B (&table)[256]);
    // An 8-bit palette surface's indices and colours; false for other forms.
    static bool copyIndices(SDL_Surface* decoded, IndexedPixels& out);

private:
    SDL_Surface* surface_;
    int width_;
    int height_;
};

}  // namespace sdl
}  // namespace engine

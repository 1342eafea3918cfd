// SPDX-License-Identifier: MIT
#pragma once

#include "backend/Backend.h"

namespace engine {
namespace sdl {

// Decodes PNG and JPEG through SDL_image into RGBA8888 and writes PNGs. A file is decoded only
// as the format its name says, once ImageFileCheck has passed it (structure, size). Needs no
// window, so the null backend uses it too (images in tests are decoded for real). Files may be
// decoded on several threads at once: SDL_image, libpng and libjpeg keep their state per image.
class SdlImageDecoder : public ImageDecoder {
public:
    SdlImageDecoder();
    bool decodesConcurrently() const override { return true; }
    bool decodeFile(const std::string& fullPath, PixelBuffer& out, std::string& error) override;
    std::unique_ptr<DecodedImage> decodeFileForTexture(const std::string& fullPath,
                                                       std::string& error) override;
    bool decodeFileIndexed(const std::string& fullPath, IndexedPixels& out,
                           std::string& error) override;
    bool decodeMemory(const uint8_t* data, size_t size, PixelBuffer& out,
                      std::string& error) override;
    bool writePng(const std::string& fullPath, const PixelBuffer& pixels,
                  std::string& error) override;
};

}  // namespace sdl
}  // namespace engine

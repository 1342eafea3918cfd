// SPDX-License-Identifier: MIT
#include "backend/Backend.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

// What a decoder without a form of its own gives: its RGBA pixels.
class RgbaImage : public DecodedImage {
public:
    explicit RgbaImage(PixelBuffer pixels) : pixels_(std::move(pixels)) {}
    int width() const override { return pixels_.width; }
    int height() const override { return pixels_.height; }
    bool toRgba(PixelBuffer& out) override {
        out = std::move(pixels_);
        return true;
    }

private:
    PixelBuffer pixels_;
};

}  // namespace

std::unique_ptr<DecodedImage> ImageDecoder::decodeFileForTexture(const std::string& fullPath,
                                                                 std::string& error) {
    PixelBuffer pixels;
    if (!decodeFile(fullPath, pixels, error)) return nullptr;
    return std::make_unique<RgbaImage>(std::move(pixels));
}

std::unique_ptr<Backend> createBackend(const BackendOptions& options, std::string& error) {
    if (options.kind == BackendKind::Null) return createNullBackend(options);
    std::unique_ptr<Backend> backend = createSdlBackend(options, error);
    if (!backend) return nullptr;  // the caller reports error, once
    // Devices the SDL backend could not open fall back to the null ones.
    std::unique_ptr<Backend> fallback = createNullBackend(options);
    auto fill = [&](auto& member, auto& spare, const char* what) {
        if (member) return;
        Log::warning("SDL backend has no %s: using the null one", what);
        member = std::move(spare);
    };
    fill(backend->imageDecoder, fallback->imageDecoder, "image decoder");
    fill(backend->fontRasteriser, fallback->fontRasteriser, "font rasteriser");
    fill(backend->audioDevice, fallback->audioDevice, "audio device");
    fill(backend->input, fallback->input, "input source");
    return backend;
}

}  // namespace engine

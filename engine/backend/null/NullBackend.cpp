// SPDX-License-Identifier: MIT
#include "backend/Backend.h"
#include "backend/null/NullAudioDevice.h"
#include "backend/null/NullFontRasteriser.h"
#include "backend/null/NullInputSource.h"
#include "backend/null/NullRenderer.h"
#include "backend/sdl/SdlImageDecoder.h"

namespace engine {

// Assembles a backend that needs no display, sound output or input device, while images and text
// still go through the SDL classes. The caller owns the returned Backend, which holds the parts.
std::unique_ptr<Backend> createNullBackend(const BackendOptions& options) {
    auto backend = std::make_unique<Backend>();
    backend->name = "null";
    // Images are decoded for real: sizes and pixels must be right in tests.
    backend->imageDecoder = std::make_unique<sdl::SdlImageDecoder>();
    backend->fontRasteriser = std::make_unique<null::NullFontRasteriser>();
    backend->audioDevice = std::make_unique<null::NullAudioDevice>(options.recordCalls);
    backend->input = std::make_unique<null::NullInputSource>();
    // Each side falls back by itself when zero or negative: 800 x 0 becomes 800 x 640.
    int width = options.windowWidth > 0 ? options.windowWidth : 1136;
    int height = options.windowHeight > 0 ? options.windowHeight : 640;
    backend->renderer = std::make_unique<null::NullRenderer>(width, height);
    return backend;
}

}  // namespace engine

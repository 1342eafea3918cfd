// SPDX-License-Identifier: MIT
#include "engine/PixelFormat.h"

namespace engine {

// Gives each pixel format its size in bytes and its name for log messages. Image multiplies the
// size by the pixel count to check and address its data, and takes 0 to mean that a format holds
// no pixels. A new format needs an entry in both functions and in the decoding switch of Image.
size_t bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888:
        case PixelFormat::BGRA8888: return 4;
        case PixelFormat::RGB888: return 3;
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1:
        case PixelFormat::RGB565:
        case PixelFormat::AI88: return 2;
        case PixelFormat::A8:
        case PixelFormat::I8: return 1;
        case PixelFormat::None: return 0;
    }
    return 0;
}

// The names are string literals, so the pointer stays valid and the caller must not free it. A
// value outside the enum reads as "None".
const char* pixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::None: return "None";
        case PixelFormat::RGBA8888: return "RGBA8888";
        case PixelFormat::RGB888: return "RGB888";
        case PixelFormat::RGBA4444: return "RGBA4444";
        case PixelFormat::RGB5A1: return "RGB5A1";
        case PixelFormat::RGB565: return "RGB565";
        case PixelFormat::A8: return "A8";
        case PixelFormat::I8: return "I8";
        case PixelFormat::AI88: return "AI88";
        case PixelFormat::BGRA8888: return "BGRA8888";
    }
    return "None";
}

}  // namespace engine

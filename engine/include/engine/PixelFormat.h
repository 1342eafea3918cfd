// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace engine {

// Layout of the pixels of an Image. Multi-byte formats store one 16-bit value per pixel in the
// machine's byte order (little-endian on every target we build for), channels from the high
// bits down: RGBA4444 is rrrrggggbbbbaaaa, RGB5A1 rrrrrgggggbbbbba, RGB565 rrrrrggggggbbbbb.
// Byte formats store channels in the order of the name (RGBA8888: r, g, b, a).
enum class PixelFormat {
    None,      // no pixels (empty image)
    RGBA8888,
    RGB888,
    RGBA4444,
    RGB5A1,
    RGB565,
    A8,
    I8,        // intensity (grey), opaque
    AI88,      // intensity, alpha
    BGRA8888,
};

// Bytes one pixel takes in format; 0 for None.
size_t bytesPerPixel(PixelFormat format);
// Stable upper-case name ("RGBA8888", ...).
const char* pixelFormatName(PixelFormat format);

}  // namespace engine

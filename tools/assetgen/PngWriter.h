// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <string>

// Writes a Cairo image surface as a PNG that decodes quickly and to exactly the pixels Cairo's
// own PNG writer gives (the straight-alpha colours are taken from that writer's output): no
// row filters, zlib's fast matcher, and a palette wherever 256 colours or fewer hold every
// pixel. The game decodes these files at launch, so their decoding time is its start-up.
class PngWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(cairo_surface_t* surface, const std::string& path);
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <string>

// Writes a Cairo image surface as a baseline JPEG (Cairo itself writes only PNG). Alpha is
// dropped: JPEG art is drawn opaque.
class JpegWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(cairo_surface_t* surface, const std::string& path, int quality = 90);
};

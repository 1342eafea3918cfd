// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include "Rgb.h"

// One image being drawn: a Cairo ARGB32 surface (transparent when made) and its context.
// Owns both; not copyable.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the whole image with an opaque colour.
    void fill(Rgb colour);
    // Alpha (0..255) of the pixel at (x, y), y from the top; 0 outside the image.
    int alphaAt(int x, int y) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

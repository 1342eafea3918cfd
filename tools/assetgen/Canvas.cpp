// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include <cstdint>
#include <stdexcept>

// Pairs an off-screen Cairo surface with the context that draws on it, so callers draw through
// cr() and read back through surface() or alphaAt(). Cairo reports a failed surface by status, not
// by a null pointer, and a throwing constructor skips the destructor, so both handles are released
// before the throw.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot create a Cairo image surface");
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::fill(Rgb colour) {
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

int Canvas::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // ARGB32 is one native-endian word with alpha in the top byte, so the shift works in either
    // byte order.
    std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return int(pixel >> 24);
}

// SPDX-License-Identifier: MIT
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Lettering.h"
#include "Palette.h"
#include "Shapes.h"

namespace {

// Scales each image to a thumbnail as it is added, then paints the kept thumbnails into a grid,
// each over a chequered ground with its name and original size below. The list of entries is
// shared under one mutex: images can be added from several threads, while writing holds the lock
// from start to end. An image appears on the sheet only if it was added before the writing began.
constexpr int kThumb = 150;     // thumbnails fit a square of this size
constexpr double kMaxZoom = 4;  // tiny character parts are enlarged this much at most
constexpr int kCellW = 176;
constexpr int kCellH = 196;
constexpr int kColumns = 12;

// The grey squares show through wherever the image is transparent. Squares start every 8 units and
// may overrun the right and lower edges, so the clip trims them to the thumbnail's exact size.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j) {
        for (int i = 0; i * 8 < w; ++i) {
            double shade = ((i + j) % 2) ? 0.78 : 0.9;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

ContactSheet::~ContactSheet() {
    for (Entry& e : entries_) cairo_surface_destroy(e.thumbnail);
}

void ContactSheet::add(const std::string& name, cairo_surface_t* image) {
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    // The tighter side decides: 1136 x 640 gives 150 / 1136 = 0.132 and a thumbnail of 150 x 85,
    // while 10 x 22 would allow 6.8 but stops at 4 and becomes 40 x 88.
    const double zoom = std::min(kMaxZoom, std::min(double(kThumb) / w, double(kThumb) / h));
    // A very long, thin image could round to zero pixels on its short side; one pixel is the
    // least.
    const int tw = std::max(1, int(std::lround(w * zoom)));
    const int th = std::max(1, int(std::lround(h * zoom)));
    cairo_surface_t* thumb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(thumb);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, image, 0, 0);
    // Enlarged parts keep their hard pixels so their real size stays readable.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             zoom > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Only the append is locked, so threads can scale their images in parallel; the order on the
    // sheet is the order in which they get here.
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back({name, w, h, thumb});
}

void ContactSheet::write(const std::string& path, const Lettering& lettering) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Rounds up: 13 entries give (13 + 11) / 12 = 2 rows. With no entries this is 0, and the sheet
    // is still made one row high.
    const int rows = int(entries_.size() + kColumns - 1) / kColumns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellW,
                                                        std::max(1, rows) * kCellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.15, 0.2);
    cairo_paint(cr);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const double x = double(i % kColumns) * kCellW;
        const double y = double(i / kColumns) * kCellH;
        const int tw = cairo_image_surface_get_width(e.thumbnail);
        const int th = cairo_image_surface_get_height(e.thumbnail);
        const double tx = x + (kCellW - tw) / 2.0;
        const double ty = y + 6 + (kThumb - th) / 2.0;
        checkerboard(cr, tx, ty, tw, th);
        cairo_set_source_surface(cr, e.thumbnail, tx, ty);
        cairo_paint(cr);
        const std::string size = std::to_string(e.width) + " x " + std::to_string(e.height);
        lettering.centred(cr, e.name, x + kCellW / 2.0, y + kThumb + 18, 13,
                          Lettering::Weight::Light, palette::kText, palette::kText, 0);
        lettering.centred(cr, size, x + kCellW / 2.0, y + kThumb + 34, 11, Lettering::Weight::Light,
                          Rgb{0.7, 0.7, 0.75}, palette::kText, 0);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    // The status is already saved, so the sheet can be released before the throw and does not leak
    // on a failed write.
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

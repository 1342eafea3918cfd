// SPDX-License-Identifier: MIT
#include "IconSet.h"

#include <filesystem>

#include "Canvas.h"
#include "PngWriter.h"
#include "UiArt.h"

// Clears dir, then redraws the vector icon on a fresh canvas for each size, so no image is a
// resampled copy of another.
void IconSet::write(const std::string& dir) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    for (int size : kSizes) {
        Canvas c{size, size};
        const double scale = double(size) / UiArt::kIconSide;
        // Must come before drawIcon, since Cairo scales only later drawing; a size equal to
        // kIconSide gives a scale of 1.
        cairo_scale(c.cr(), scale, scale);
        UiArt::drawIcon(c.cr());
        cairo_surface_flush(c.surface());
        const std::string side = std::to_string(size);
        const fs::path folder = fs::path(dir) / (side + "x" + side) / "apps";
        fs::create_directories(folder);
        PngWriter::write(c.surface(), (folder / "vandrell.png").string());
    }
}

// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <string>

#include "Rgb.h"

// The game's two typefaces for lettering drawn into the art (titles, captions, badges), loaded
// from the font files through FreeType. Owns the FreeType library and both faces.
class Lettering {
public:
    enum class Weight { Black, Light };

    // Throws std::runtime_error when a font file cannot be loaded. Destroy it after every other
    // Cairo object: it clears Cairo's font caches before FreeType goes.
    Lettering(const std::string& blackFontPath, const std::string& lightFontPath);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // Selects the face and size on the context for the caller's own text paths.
    void use(cairo_t* cr, Weight weight, double size) const;

    // Letters text centred on (cx, cy), the middle of its ink, filled with fill and ringed by an
    // outline of the given width (none when 0).
    void centred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                 Weight weight, Rgb fill, Rgb outline, double outlineWidth) const;

    // The ink width of text at that size.
    double width(cairo_t* cr, const std::string& text, double size, Weight weight) const;

private:
    void* library_ = nullptr;  // FT_Library, kept opaque so callers need no FreeType headers
    cairo_font_face_t* black_ = nullptr;
    cairo_font_face_t* light_ = nullptr;

    cairo_font_face_t* load(const std::string& path);
};

// SPDX-License-Identifier: MIT
#include "Lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace {

// Loads two font files through FreeType, wraps them as Cairo faces and draws or measures text with
// them. Each FreeType face is tied to its Cairo face by user data filed under this key's address,
// so releasing the Cairo face releases both. The library handle has to outlive them all, which
// fixes the order of every teardown here.
const cairo_user_data_key_t kFaceKey{};

void releaseFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

Lettering::Lettering(const std::string& blackFontPath, const std::string& lightFontPath) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    library_ = library;
    try {
        black_ = load(blackFontPath);
        light_ = load(lightFontPath);
    } catch (...) {
        // The destructor does not run when a constructor throws, so what was loaded is released
        // here; black_ is still null if the first font failed.
        if (black_) cairo_font_face_destroy(black_);
        FT_Done_FreeType(library);
        throw;
    }
}

Lettering::~Lettering() {
    cairo_font_face_destroy(black_);
    cairo_font_face_destroy(light_);
    // Cairo caches scaled fonts that still hold the faces; let it drop them before FreeType goes.
    cairo_debug_reset_static_data();
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}

cairo_font_face_t* Lettering::load(const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot load font " + path);
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The FreeType face lives as long as Cairo's face does.
    cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, releaseFace);
    return cairoFace;
}

void Lettering::use(cairo_t* cr, Weight weight, double size) const {
    cairo_set_font_face(cr, weight == Weight::Black ? black_ : light_);
    cairo_set_font_size(cr, size);
}

void Lettering::centred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                        Weight weight, Rgb fill, Rgb outline, double outlineWidth) const {
    cairo_save(cr);
    use(cr, weight, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Bearings run from the text origin to the ink: with cx 200, width 100 and x_bearing 4 the
    // origin is 146 and the ink spans 150 to 250.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke straddles the path and the fill then covers its inner half, so double width
        // leaves outlineWidth showing.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

double Lettering::width(cairo_t* cr, const std::string& text, double size, Weight weight) const {
    cairo_save(cr);
    use(cr, weight, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

// SPDX-License-Identifier: MIT
#include "SkyArt.h"

#include <cmath>
#include <string>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Palette.h"
#include "Rng.h"
#include "Shapes.h"
#include "Skyline.h"

namespace {

constexpr double kWindowW = 1136;
constexpr double kWindowH = 640;
// bg_back_2 is laid edge to edge at its own width while its physics edge is 1473 long.
constexpr int kStripW = 1473;
constexpr int kStripH = 140;
constexpr int kStreetH = 20;  // the strip's edge, where a fall ends the run
constexpr int kBandW = 1200;
constexpr int kBandH = 240;

}  // namespace

Rgb SkyArt::skyAt(double pointsFromBottom) {
    const double t = 1 - pointsFromBottom / kWindowH;
    using namespace palette;
    if (t <= kSkyMidStop) return kSkyTop.mix(kSkyMid, t / kSkyMidStop);
    if (t <= kSkyHorizonStop) {
        return kSkyMid.mix(kSkyHorizon, (t - kSkyMidStop) / (kSkyHorizonStop - kSkyMidStop));
    }
    return kSkyHorizon;
}

void SkyArt::paintSky(cairo_t* cr, double width, double height) {
    using namespace palette;
    const double top = height - kWindowH;  // canvas y of the window's top edge
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, height);
    cairo_pattern_add_color_stop_rgb(p, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(p, kSkyMidStop, kSkyMid.r, kSkyMid.g, kSkyMid.b);
    cairo_pattern_add_color_stop_rgb(p, kSkyHorizonStop, kSkyHorizon.r, kSkyHorizon.g,
                                     kSkyHorizon.b);
    cairo_pattern_add_color_stop_rgb(p, 1, kSkyHorizon.r, kSkyHorizon.g, kSkyHorizon.b);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void SkyArt::drawAll() {
    background();
    menuBand();
    bottomStrip();
    cloud(1, 220, 100);
    cloud(2, 170, 80);
    cloud(3, 260, 110);
    cloud(4, 140, 64);
    rope();
    redArea();
}

void SkyArt::background() {
    Canvas c{int(kWindowW), int(kWindowH)};
    cairo_t* cr = c.cr();
    paintSky(cr, kWindowW, kWindowH);
    paintStars(cr, kWindowW, 7);
    // Kept clear of the strips' rows so they meet the sky without a seam.
    paintMoon(cr, 0.8 * kWindowW, kWindowH - 400);
    out_.jpeg("m_background.jpg", c);
}

void SkyArt::paintStars(cairo_t* cr, double width, unsigned seed) {
    Rng rng(seed);
    const int stars = int(140 * width / kWindowW);
    for (int i = 0; i < stars; ++i) {
        const double x = rng.range(0, width);
        const double y = std::pow(rng.next(), 1.6) * kWindowH * 0.5;
        const double fade = 1 - y / (kWindowH * 0.5);
        shapes::disc(cr, x, y, rng.range(0.5, 1.4), palette::kText, 0.25 + 0.6 * fade * rng.next());
    }
    // Thin dusk streaks, all above the top of the menu's far band.
    for (int i = 0; i < 6; ++i) {
        const double y = rng.range(190, 350);
        const double x = rng.range(-100, width);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rng.range(140, 260), rng.range(3, 7));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        shapes::setColour(cr, palette::kSkyHorizon.lighter(0.2), 0.18);
        cairo_fill(cr);
    }
}

void SkyArt::paintMoon(cairo_t* cr, double mx, double my) {
    shapes::glow(cr, mx, my, 110, palette::kFarWindow, 0.3);
    shapes::disc(cr, mx, my, 34, Rgb::hex(0xfff1d6));
    shapes::disc(cr, mx - 10, my - 6, 7, Rgb::hex(0xf2dfc0), 0.8);
    shapes::disc(cr, mx + 12, my + 9, 5, Rgb::hex(0xf2dfc0), 0.8);
}

void SkyArt::menuBand() {
    Canvas c(kBandW, kBandH);
    cairo_t* cr = c.cr();
    paintSky(cr, kBandW, kBandH);
    Rng rng(11);
    Skyline far{kBandW, double(kBandH), 90, 190, 0.55};
    far.draw(cr, rng, palette::kFarSkyline.mix(skyAt(120), 0.45), false);
    Skyline near{kBandW, double(kBandH), 50, 130, 1.0};
    near.draw(cr, rng, palette::kFarSkyline, true);
    out_.jpeg("bg_back_1.jpg", c);
}

void SkyArt::bottomStrip() {
    Canvas c(kStripW, kStripH);
    cairo_t* cr = c.cr();
    paintSky(cr, kStripW, kStripH);
    Rng rng(13);
    const double ground = kStripH - kStreetH;
    Skyline far{kStripW, ground, 60, 115, 0.6};
    far.draw(cr, rng, palette::kFarSkyline.mix(palette::kSkyHorizon, 0.4), false);
    Skyline near{kStripW, ground, 25, 80, 1.0};
    near.draw(cr, rng, palette::kFarSkyline, true);
    // The street: the line a falling figure must not touch.
    cairo_rectangle(cr, 0, ground, kStripW, kStreetH);
    shapes::setColour(cr, palette::kStreet);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, ground, kStripW, 2);
    shapes::setColour(cr, palette::kSkyHorizon, 0.8);
    cairo_fill(cr);
    for (int x = 0; x < kStripW; x += 48) {
        cairo_rectangle(cr, x + 12, ground + 10, 22, 3);
        shapes::setColour(cr, palette::kFarWindow, 0.5);
        cairo_fill(cr);
    }
    out_.jpeg("bg_back_2.jpg", c);
}

void SkyArt::cloud(int n, double w, double h) {
    Canvas c{int(w), int(h)};
    cairo_t* cr = c.cr();
    const double base = h * 0.78;  // top of the flat base's lower edge
    cairo_push_group(cr);
    // Three overlapping discs on a flat base, filled as one shape so the overlaps stay even.
    shapes::roundedRect(cr, w * 0.06, base - h * 0.3, w * 0.88, h * 0.3 + h * 0.18, h * 0.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.28, base - h * 0.2, h * 0.26, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.5, base - h * 0.36, h * 0.36, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.72, base - h * 0.24, h * 0.28, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_path_t* outline = cairo_copy_path(cr);
    shapes::setColour(cr, palette::kCloud);
    cairo_fill(cr);
    // A lavender underside gives the flat shape some depth.
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, base - h * 0.12, w, h);
    shapes::fillVertical(cr, base - h * 0.12, palette::kCloud, h, Rgb::hex(0xd9cfe8));
    cairo_reset_clip(cr);
    cairo_path_destroy(outline);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, palette::kCloudAlpha);
    out_.png("cloud_" + std::to_string(n) + ".png", c);
}

void SkyArt::rope() {
    // Tiled along each rope segment, so the twist repeats every 4 pixels across 16.
    Canvas c(16, 4);
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            Rgb col = palette::kRope;
            if (y == 0) col = col.lighter(0.2);
            if (y == 3) col = col.darker(0.25);
            if ((x + y) % 4 == 0) col = palette::kRope.darker(0.35);
            auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
            *px = 0xff000000u | (std::uint32_t(col.r * 255) << 16) |
                  (std::uint32_t(col.g * 255) << 8) | std::uint32_t(col.b * 255);
        }
    }
    cairo_surface_mark_dirty(c.surface());
    out_.png("rope.png", c);
}

void SkyArt::redArea() {
    // Centred on the ground line, so only its upper half shows: a standing finish line, a
    // chequered column between two red posts, at every height the figure may cross it.
    const int w = 80, h = 4000, cell = 20, post = 8;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb red = palette::kFinishRed;
    const double left = (w - 3 * cell) / 2.0;
    for (int row = 0; row * cell < h / 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            cairo_rectangle(cr, left + col * cell, h / 2.0 - (row + 1) * cell, cell, cell);
            const bool dark = (row + col) % 2 == 1;
            shapes::setColour(cr, dark ? palette::kLimb : palette::kText, dark ? 0.8 : 0.88);
            cairo_fill(cr);
        }
    }
    for (double x : {left - post, left + 3 * cell}) {
        cairo_rectangle(cr, x, 0, post, h / 2.0);
        shapes::setColour(cr, red);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 2, 0, 2, h / 2.0);
        shapes::setColour(cr, red.lighter(0.45));
        cairo_fill(cr);
    }
    // A red band every few hundred points ties the posts together like a gate's rungs.
    for (int y = h / 2 - 300; y > 0; y -= 300) {
        cairo_rectangle(cr, left - post, y, 3 * cell + 2 * post, 6);
        shapes::setColour(cr, red.darker(0.1));
        cairo_fill(cr);
    }
    // Fade the far top out instead of ending in a hard edge.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 500);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_rectangle(cr, 0, 0, w, 500);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    out_.png("tower/redarea.png", c);
}

// SPDX-License-Identifier: MIT
#include "EffectArt.h"

#include <cmath>
#include <utility>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Palette.h"
#include "Shapes.h"

namespace {

// A four-pointed twinkle: long thin rays on the axes, centred on (cx, cy).
void twinkle(cairo_t* cr, double cx, double cy, double r, double waist, Rgb c, double alpha) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const double rr = i % 2 == 0 ? r : waist;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    shapes::setColour(cr, c, alpha);
    cairo_fill(cr);
}

// A chequer of cols x rows cells of size s from (x, y), dark where (row + col) is odd.
void chequer(cairo_t* cr, double x, double y, int cols, int rows, double s, double ySkew) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const double x0 = x + col * s;
            const double y0 = y + row * s + std::sin(col * 0.9) * ySkew;
            const double y1 = y + row * s + std::sin((col + 1) * 0.9) * ySkew;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + s, y1);
            cairo_line_to(cr, x0 + s, y1 + s);
            cairo_line_to(cr, x0, y0 + s);
            cairo_close_path(cr);
            shapes::setColour(cr, (row + col) % 2 ? palette::kLimb : palette::kText);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void EffectArt::drawAll() {
    spark();
    puff();
    sparkle();
    fallGlow();
    progressTrack();
    progressFill();
    progressFlag();
    anchorMarker();
}

// Where the rope bites: a hot white star in a warm halo, with a thin ring.
void EffectArt::spark() {
    Canvas c{56, 56};
    cairo_t* cr = c.cr();
    shapes::glow(cr, 28, 28, 27, palette::kWindowLit, 0.8);
    shapes::ring(cr, 28, 28, 20, 2, palette::kText, 0.7);
    twinkle(cr, 28, 28, 26, 5, palette::kText, 1.0);
    cairo_save(cr);
    cairo_translate(cr, 28, 28);
    cairo_rotate(cr, M_PI / 4);
    twinkle(cr, 0, 0, 14, 3.5, palette::kWindowLit.lighter(0.4), 1.0);
    cairo_restore(cr);
    shapes::disc(cr, 28, 28, 5, palette::kText);
    out_.png("fx/spark.png", c);
}

// A tap on the sky: a small soft puff of dust, pale and quiet.
void EffectArt::puff() {
    Canvas c{64, 48};
    cairo_t* cr = c.cr();
    const Rgb dust = palette::kCloud.mix(palette::kSkyMid, 0.25);
    const double discs[][3] = {{22, 28, 12}, {34, 22, 14}, {45, 29, 11}, {32, 32, 12}};
    for (const auto& d : discs) shapes::glow(cr, d[0], d[1], d[2] + 6, dust, 0.55);
    for (const auto& d : discs) shapes::disc(cr, d[0], d[1], d[2] * 0.7, dust, 0.5);
    for (double x : {10.0, 56.0}) shapes::disc(cr, x, 36, 2.5, dust, 0.6);  // flecks
    shapes::disc(cr, 33, 8, 2, dust, 0.6);
    out_.png("fx/puff.png", c);
}

// A coin taken: a golden twinkle with a white heart.
void EffectArt::sparkle() {
    Canvas c{44, 44};
    cairo_t* cr = c.cr();
    shapes::glow(cr, 22, 22, 21, palette::kCoinFace, 0.6);
    twinkle(cr, 22, 22, 21, 4, palette::kCoinFace.lighter(0.3), 1.0);
    twinkle(cr, 22, 22, 12, 2.5, palette::kText, 1.0);
    for (auto [x, y] : {std::pair{8.0, 9.0}, std::pair{36.0, 34.0}, std::pair{35.0, 8.0}}) {
        shapes::disc(cr, x, y, 1.8, palette::kText, 0.9);
    }
    out_.png("fx/sparkle.png", c);
}

// Along the window's bottom edge, at its full size (drawn unscaled, it takes the renderer's
// fast path): red at the edge fading up to nothing, softly eased so no band shows.
void EffectArt::fallGlow() {
    const int w = kGlowWidth, h = kGlowHeight;
    Canvas c{w, h};
    cairo_t* cr = c.cr();
    const Rgb red = palette::kFinishRed.lighter(0.15);
    cairo_pattern_t* up = cairo_pattern_create_linear(0, h, 0, 0);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        cairo_pattern_add_color_stop_rgba(up, t, red.r, red.g, red.b, 0.95 * std::pow(1 - t, 1.5));
    }
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, up);
    cairo_fill(cr);
    cairo_pattern_destroy(up);
    out_.png("fx/fall_glow.png", c);
}

// A slim dark groove with a light rim, readable on sky and towers alike.
void EffectArt::progressTrack() {
    Canvas c{kTrackWidth, kTrackHeight};
    cairo_t* cr = c.cr();
    shapes::roundedRect(cr, 1, 1, kTrackWidth - 2, kTrackHeight - 2, (kTrackHeight - 2) / 2.0);
    shapes::setColour(cr, palette::kTextOutline, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    shapes::setColour(cr, palette::kText, 0.85);
    cairo_stroke(cr);
    for (int x = kTrackWidth / 4; x < kTrackWidth - 8; x += kTrackWidth / 4) {  // quarter ticks
        cairo_rectangle(cr, x - 1, 4, 2, kTrackHeight - 8);
        shapes::setColour(cr, palette::kText, 0.35);
        cairo_fill(cr);
    }
    out_.png("fx/progress_track.png", c);
}

// The way already come, as long as the track's inside: the bar shows as much of it as the
// figure has covered (cut, not stretched, so it is drawn unscaled).
void EffectArt::progressFill() {
    const int w = kTrackWidth - 6, h = kTrackHeight - 6;
    Canvas c{w, h};
    cairo_t* cr = c.cr();
    shapes::roundedRect(cr, 0, 0, w, h, h / 2.0);
    shapes::fillVertical(cr, 0, palette::kPrimary.lighter(0.3), h, palette::kPrimary.darker(0.1));
    out_.png("fx/progress_fill.png", c);
}

// The finish: a chequered flag on a short pole, its foot at 15 % across and 20 % up.
void EffectArt::progressFlag() {
    Canvas c{32, 36};
    cairo_t* cr = c.cr();
    shapes::capsule(cr, 5, 33, 5, 3, 4, palette::kText);
    shapes::capsule(cr, 5, 33, 5, 3, 2, palette::kNeutral.darker(0.3));
    cairo_rectangle(cr, 5, 2, 26, 18);
    shapes::setColour(cr, palette::kText);
    cairo_fill(cr);
    chequer(cr, 6, 3, 4, 3, 6, 1.2);
    out_.png("fx/progress_flag.png", c);
}

// Hangs from the window's top edge where a rope runs off it: a dark tab with a white rim
// (square at the top, where the edge cuts it) and the rope's colour pointing up to where it
// holds, with the catch spark's white heart at the tip.
void EffectArt::anchorMarker() {
    const int w = kMarkerWidth, h = kMarkerHeight;
    Canvas c{w, h};
    cairo_t* cr = c.cr();
    const double r = 9;
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, w - 2, 0);
    cairo_line_to(cr, w - 2, h - 2 - r);
    cairo_arc(cr, w - 2 - r, h - 2 - r, r, 0, M_PI / 2);
    cairo_arc(cr, 2 + r, h - 2 - r, r, M_PI / 2, M_PI);
    cairo_close_path(cr);
    shapes::setColour(cr, palette::kTextOutline, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    shapes::setColour(cr, palette::kText, 0.95);
    cairo_stroke(cr);
    const double mid = w / 2.0;
    shapes::capsule(cr, mid, h - 9, mid, 12, 4, palette::kRope);
    cairo_move_to(cr, mid - 8, 17);
    cairo_line_to(cr, mid, 8);
    cairo_line_to(cr, mid + 8, 17);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kRope.lighter(0.25));
    cairo_stroke(cr);
    shapes::disc(cr, mid, 7, 2.5, palette::kText);
    out_.png("fx/anchor_marker.png", c);
}

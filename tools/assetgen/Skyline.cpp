// SPDX-License-Identifier: MIT
#include "Skyline.h"

#include <vector>

#include "Palette.h"
#include "Rng.h"
#include "Shapes.h"

namespace {

// Widths that add up to exactly total.
std::vector<double> partition(Rng& rng, int total) {
    // Draws widths until they reach or pass total, then shrinks them all by one factor: a sum of
    // 1250 for a total of 1200 scales each by 0.96. Widths may therefore end up below 34.
    std::vector<double> widths;
    double sum = 0;
    while (sum < total) {
        widths.push_back(rng.range(34, 86));
        sum += widths.back();
    }
    for (double& w : widths) w *= total / sum;
    return widths;
}

void litWindows(cairo_t* cr, Rng& rng, double x, double w, double top, double ground,
                double alpha) {
    // Spends one random draw on each grid cell, lit or not, so changing the spacing or margins
    // also changes every building drawn after this one.
    for (double y = top + 8; y < ground - 10; y += 9) {
        for (double wx = x + 5; wx < x + w - 7; wx += 7) {
            if (!rng.chance(0.33)) continue;
            cairo_rectangle(cr, wx, y, 3, 4);
            shapes::setColour(cr, palette::kFarWindow, palette::kFarWindowAlpha * alpha);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void Skyline::draw(cairo_t* cr, Rng& rng, Rgb colour, bool windows) const {
    double x = 0;
    for (double w : partition(rng, width)) {
        const double h = rng.range(minHeight, maxHeight);
        const double top = ground - h;
        // Set afresh for each building, because litWindows leaves its own colour as the source.
        // The roof shapes below reuse this one.
        shapes::setColour(cr, colour);
        cairo_rectangle(cr, x, top, w + 0.5, h + 1);  // half a pixel over: no hairline gaps
        cairo_fill(cr);
        // Rolls of 0.5 and above leave the roof flat.
        const double roll = rng.next();
        if (roll < 0.25) {  // a setback
            cairo_rectangle(cr, x + w * 0.25, top - h * 0.12, w * 0.5, h * 0.12 + 1);
            cairo_fill(cr);
        } else if (roll < 0.4) {  // an antenna
            cairo_rectangle(cr, x + w * 0.5 - 1, top - 16, 2, 16);
            cairo_fill(cr);
        } else if (roll < 0.5) {  // a pointed roof
            cairo_move_to(cr, x + w * 0.2, top);
            cairo_line_to(cr, x + w * 0.5, top - w * 0.35);
            cairo_line_to(cr, x + w * 0.8, top);
            cairo_fill(cr);
        }
        if (windows) litWindows(cr, rng, x, w, top, ground, windowAlpha);
        x += w;
    }
}

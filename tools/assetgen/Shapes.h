// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include "Rgb.h"

// Small drawing helpers shared by every piece of art. All take Cairo's y-down coordinates.
namespace shapes {

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void disc(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
void ring(cairo_t* cr, double cx, double cy, double r, double width, Rgb c, double alpha = 1.0);
// A straight stroke from (x0, y0) to (x1, y1) with round caps.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c,
             double alpha = 1.0);
// Fills the current path with a vertical gradient from top colour (at y0) to bottom (at y1).
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);
// A soft radial glow: colour at alpha in the centre fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A five-pointed star with outer radius r.
void starPath(cairo_t* cr, double cx, double cy, double r, double innerRatio = 0.45);
// A soft shadow ellipse under a shape.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

}  // namespace shapes

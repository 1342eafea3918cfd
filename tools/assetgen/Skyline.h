// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include "Rgb.h"

class Rng;

// A row of distant building silhouettes that fills exactly [0, width) so that copies laid
// side by side meet without a seam.
struct Skyline {
    int width;
    double ground;  // canvas y the buildings stand on
    double minHeight;
    double maxHeight;
    double windowAlpha;  // scales the far windows' 40 % glow

    void draw(cairo_t* cr, Rng& rng, Rgb colour, bool windows) const;
};

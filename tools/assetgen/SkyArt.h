// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include "Rgb.h"

class AssetWriter;

// The sky and everything that lives in it: the window-sized background, the menu's far band,
// the gameplay bottom strip, clouds, the rope texture and the chequered finish marker.
class SkyArt {
public:
    explicit SkyArt(AssetWriter& out) : out_(out) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

    // The background's colour at a height above the bottom of the 640-point window.
    static Rgb skyAt(double pointsFromBottom);
    // Paints the background gradient into a canvas of the given height whose bottom edge sits
    // on the bottom of the window (the strips are drawn so).
    static void paintSky(cairo_t* cr, double width, double height);
    // Scatters the background's stars and dusk streaks over a window-high canvas of the width.
    static void paintStars(cairo_t* cr, double width, unsigned seed);
    // The background's pale moon centred at (x, y).
    static void paintMoon(cairo_t* cr, double x, double y);

private:
    void background();
    void menuBand();
    void bottomStrip();
    void cloud(int n, double w, double h);
    void rope();
    void redArea();

    AssetWriter& out_;
};

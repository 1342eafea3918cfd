// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "Rgb.h"

class AssetWriter;

// Round glossy buttons with white pictograms, each with its pressed "_ac" image: the same
// disc 6 % smaller and 15 % darker, the pictogram 2 px lower.
class ButtonArt {
public:
    explicit ButtonArt(AssetWriter& out) : out_(out) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

    // A pictogram drawn in a unit disc (radius 1, centre at the origin, y down).
    using Pictogram = std::function<void(cairo_t*)>;

    // Draws one disc button into a canvas-sized square.
    static void disc(cairo_t* cr, double size, Rgb colour, const Pictogram& pictogram,
                     bool pressed);

private:
    void button(const std::string& name, int size, Rgb colour, const Pictogram& pictogram,
                bool withPressed = true);

    AssetWriter& out_;
};

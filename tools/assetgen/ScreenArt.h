// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

class AssetWriter;
class Lettering;

// Whole-screen and story pictures: the menu's plane with its title banner, the tutorial and
// the eight frames of the finish burst.
class ScreenArt {
public:
    ScreenArt(AssetWriter& out, const Lettering& letters) : out_(out), letters_(letters) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

private:
    void menuPlane();
    void tutorial();
    void tutorialPanel(cairo_t* cr, double x, double y, bool release);
    void finishFrame(int frame);

    AssetWriter& out_;
    const Lettering& letters_;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <functional>

#include "Rgb.h"

class AssetWriter;
class Rng;

// The level's towers and flying objects ("tower/N.png") and, from the very same shapes, their
// collision images ("tower/N copy.png"): opaque exactly where the rope may hold.
class TowerArt {
public:
    explicit TowerArt(AssetWriter& out) : out_(out) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

    // Draws a tower either in colour or as its collision silhouette. In silhouette mode every
    // solid part is filled opaque without antialiasing and decorations that no rope may hold
    // (antenna tips, flags, cables, propeller blur) are left out.
    class Pen {
    public:
        Pen(cairo_t* cr, bool silhouette);
        cairo_t* cr() const { return cr_; }
        bool silhouette() const { return silhouette_; }
        // Fills the current path as a solid part (holds the rope), in colour c.
        void solid(Rgb c, double alpha = 1.0) const;
        // Fills the current path as decoration: drawn in colour, skipped in the silhouette.
        void decor(Rgb c, double alpha = 1.0) const;
        // Strokes the current path as decoration.
        void decorStroke(Rgb c, double width, double alpha = 1.0) const;

    private:
        cairo_t* cr_;
        bool silhouette_;
    };

    // A tower building block: front face, darker side face, roof ledge and a window grid.
    static void block(const Pen& pen, Rgb family, double x, double y, double w, double h, Rng& rng,
                      bool plinth);
    // The small propeller plane, nose to the right, fitting 220 x 100 at scale 1.
    static void plane(const Pen& pen, double scale);

private:
    void emit(int type, int w, int h, const std::function<void(const Pen&)>& draw);

    AssetWriter& out_;
};

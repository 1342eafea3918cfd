// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <utility>

class AssetWriter;

// The stick figure in every hat: the ragdoll's part images ("hero/<hat>/head.png" ...), the
// walking finish figure ("hero_finish/<hat>/1..10.png") and the hat shop tiles ("hat/<hat>.png").
class HeroArt {
public:
    static constexpr int kHats = 5;  // 1 red cap, 2 top hat, 3 cowboy hat, 4 crown, 5 horned helmet

    explicit HeroArt(AssetWriter& out) : out_(out) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

    // Draws the hat for a head centred on the origin with radius 1 (y down, facing right).
    // With rim set, only strokes the hat's outline in white at the given width (in head radii),
    // so that a rim can go under the fill.
    static void hat(cairo_t* cr, int hat, bool rim, double rimWidth);
    // Draws the head disc of radius r at (cx, cy) wearing the hat, with a white rim of
    // rimPx pixels around head and hat together.
    static void head(cairo_t* cr, int hat, double cx, double cy, double r, double rimPx);

    // A whole figure, for pictures: joint angles in degrees from straight down, positive forward.
    struct Pose {
        double lean = 0;
        double frontThigh = 0, frontShin = 0, backThigh = 0, backShin = 0;
        double frontUpperArm = 0, frontForearm = 0, backUpperArm = 0, backForearm = 0;
        bool backArm = true;
    };
    // Draws the figure with its hip at (x, y) in canvas pixels, scale pixels per point, in one
    // silhouette with a white rim.
    static void figure(cairo_t* cr, const Pose& pose, int hat, double x, double y, double scale);
    // The pose of walking frame i (0..9) and how far its lowest foot lies below the hip, in points.
    static Pose walking(int frame);
    static double hipHeight(const Pose& pose);
    // Where the front hand lies relative to the hip, in points, y up.
    static std::pair<double, double> hand(const Pose& pose);

private:
    static void headPass(cairo_t* cr, int hat, double cx, double cy, double r, double rimPx,
                         bool rimPass);
    void parts(int hat);
    void finishFrames(int hat);
    void tile(int hat);

    AssetWriter& out_;
};

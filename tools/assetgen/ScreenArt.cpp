// SPDX-License-Identifier: MIT
#include "ScreenArt.h"

#include <cmath>
#include <string>

#include "AssetWriter.h"
#include "Canvas.h"
#include "HeroArt.h"
#include "Lettering.h"
#include "Palette.h"
#include "Rng.h"
#include "Shapes.h"
#include "SkyArt.h"
#include "TowerArt.h"

namespace {

// Draws the full-screen pictures and the menu's plane: a plane towing a title banner, a two-panel
// tutorial, and eight finish frames with rays, confetti and a word. Each image gets its own
// canvas, is painted back to front with the helpers below, and is handed to the asset writer.
// Random details come from fixed seeds, so rebuilding gives the same pictures, and the finish
// frames share one seed so that the confetti moves instead of jumping.
constexpr int kW = 1136;
constexpr int kH = 640;

void fill(cairo_t* cr, Rgb c, double alpha = 1.0) {
    shapes::setColour(cr, c, alpha);
    cairo_fill(cr);
}

// A pointing hand, fingertip at (x, y), seen from the back.
void finger(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Turns about the fingertip, which is the origin, so the tip stays on (x, y) while the hand
    // swings to the lower right.
    cairo_rotate(cr, -0.35);
    auto shape = [cr] {
        shapes::roundedRect(cr, -9, 0, 18, 58, 9);
        shapes::roundedRect(cr, -14, 34, 48, 52, 16);
        shapes::roundedRect(cr, 8, 26, 16, 30, 8);
    };
    // Stroking uses up the path, so the shape is built twice. The outline goes first and the fill
    // then hides the lines where the three rectangles overlap, leaving 4 units of outline outside.
    shape();
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kTextOutline);
    cairo_stroke(cr);
    shape();
    fill(cr, palette::kText);
    cairo_restore(cr);
}

// Three rings that fade outward: radii 12, 23 and 34 at alpha 0.8, 0.55 and 0.3.
void ripple(cairo_t* cr, double x, double y) {
    for (int i = 0; i < 3; ++i)
        shapes::ring(cr, x, y, 12 + i * 11, 3, palette::kText, 0.8 - i * 0.25);
}

void dashedArc(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1) {
    const double dash[] = {10, 10};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, y0);
    // Both control points are the same, so the curve is pulled toward (cx, cy) without reaching
    // it: from (60, 230) by (180, 60) to (300, 140) its middle is (180, 91.25).
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shapes::setColour(cr, palette::kText, 0.75);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A small tower for the pictures, standing on y.
void miniTower(cairo_t* cr, double x, double groundY, double w, double h, Rgb family) {
    // Seeded by position, so towers at different x can differ yet stay the same on each build. The
    // cast needs x to be zero or more.
    Rng rng{static_cast<std::uint32_t>(x)};
    cairo_save(cr);
    TowerArt::block(TowerArt::Pen(cr, false), family, x, groundY - h, w, h, rng, true);
    cairo_restore(cr);
}

// Draws 90 falling pieces at time t, where 1 is a fall of one screen height at speed 1. A piece
// with y0 = -320 and speed 1 is at y = 128 when t = 0.7.
void confetti(cairo_t* cr, Rng& rng, double t, double sway) {
    const Rgb colours[] = {palette::kPrimary,   palette::kSecondary, palette::kCoinFace,
                           palette::kFinishRed, palette::kGood,      palette::kText};
    for (int i = 0; i < 90; ++i) {
        // All four random numbers are drawn before the off-screen test below. Skipping a piece
        // earlier would shift the numbers of those after it, and they would jump between frames.
        const double x = rng.range(0, kW), speed = rng.range(0.6, 1.2);
        const double y0 = rng.range(-kH, 0), spin = rng.range(0, 2 * M_PI);
        const Rgb c = colours[i % 6];
        const double y = y0 + t * speed * kH;
        if (y < -20 || y > kH + 20) continue;
        cairo_save(cr);
        cairo_translate(cr, x + sway * std::sin(spin), y);
        cairo_rotate(cr, spin + t * 6 + sway * 0.3);
        cairo_rectangle(cr, -6, -3, 12, 6);
        // The path keeps its rotated place after the restore, because Cairo does not save the path
        // with the state.
        cairo_restore(cr);
        fill(cr, c, 0.95);
    }
}

// Sixteen wedges 22.5 degrees apart, each about 10 degrees wide, gathered in one path and filled
// together.
void burst(cairo_t* cr, double cx, double cy, double r, double alpha) {
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    // The rays fade out toward their tips so the level still shows through.
    const Rgb c = palette::kWindowLit;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void ScreenArt::menuPlane() {
    // The menu's rope hangs 32 points below this image's centre, so the plane's belly sits
    // exactly there; the title banner trails off to the left.
    const int w = 760, h = 130;
    const double planeScale = 1.3;
    Canvas c{w, h};
    cairo_t* cr = c.cr();
    // Puts the plane's own point (110, 50) on the image centre: at scale 1.3 the origin is (237,
    // 0), and 237 + 143 = 380, 0 + 65 = 65.
    const double planeX = w / 2.0 - 110 * planeScale, planeY = h / 2.0 - 50 * planeScale;
    // The tow line comes first so that the banner and the plane cover its ends.
    cairo_move_to(cr, 214, 60);
    cairo_line_to(cr, planeX + 24 * planeScale, planeY + 52 * planeScale);
    cairo_set_line_width(cr, 2);
    shapes::setColour(cr, palette::kLimb, 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 30);
    cairo_curve_to(cr, 90, 20, 150, 40, 214, 30);
    cairo_line_to(cr, 214, 90);
    cairo_curve_to(cr, 150, 100, 90, 80, 20, 90);
    cairo_line_to(cr, 36, 60);
    cairo_close_path(cr);
    fill(cr, palette::kCard);
    // The same outline again, since the fill used up the path; a change to one copy has to be made
    // in both.
    cairo_move_to(cr, 20, 30);
    cairo_curve_to(cr, 90, 20, 150, 40, 214, 30);
    cairo_line_to(cr, 214, 90);
    cairo_curve_to(cr, 150, 100, 90, 80, 20, 90);
    cairo_line_to(cr, 36, 60);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 3);
    shapes::setColour(cr, palette::kCardEdge.darker(0.2));
    cairo_stroke(cr);
    letters_.centred(cr, "VANDRELL", 122, 60, 40, Lettering::Weight::Black, palette::kPrimary,
                     palette::kTextOutline, 2.5);
    cairo_save(cr);
    cairo_translate(cr, planeX, planeY);
    TowerArt::plane(TowerArt::Pen(cr, false), planeScale);
    cairo_restore(cr);
    out_.png("m_plane.png", c);
}

// Draws one 500 by 380 panel with its top left corner at (x, y); release picks the second step's
// picture. Positions inside are relative to that corner, so both panels share the code.
void ScreenArt::tutorialPanel(cairo_t* cr, double x, double y, bool release) {
    const double pw = 500, ph = 380, ground = y + ph - 30;
    shapes::roundedRect(cr, x, y, pw, ph, 26);
    fill(cr, palette::kSkyTop, 0.55);
    shapes::roundedRect(cr, x, y, pw, ph, 26);
    cairo_set_line_width(cr, 4);
    shapes::setColour(cr, palette::kText, 0.6);
    cairo_stroke(cr);
    cairo_save(cr);
    shapes::roundedRect(cr, x, y, pw, ph, 26);
    // Clips the scene, so the street's square ends follow the rounded corners. The border is
    // stroked before this, or its outer half would be cut off.
    cairo_clip(cr);
    miniTower(cr, x + 40, ground, 110, 250, palette::kSlate);
    miniTower(cr, x + 330, ground, 130, 290, palette::kBrick);
    cairo_rectangle(cr, x, ground, pw, 30);
    fill(cr, palette::kStreet);
    HeroArt::Pose pose;
    if (!release) {  // a tap on the tower: the rope flies from the hand to it
        pose.lean = -10;
        pose.frontUpperArm = 140;
        pose.frontForearm = 130;
        pose.frontThigh = 20;
        pose.frontShin = -5;
        pose.backThigh = -15;
        pose.backShin = -40;
        const double hipX = x + 210, hipY = y + 250, s = 1.6;
        const auto hand = HeroArt::hand(pose);
        // The hand's offset is in points with y up, hence the scale and the minus sign. The rope
        // starts there, so it stays in the hand if the pose changes.
        const double hx = hipX + hand.first * s, hy = hipY - hand.second * s;
        // The middle of the right tower: 330 + 130 / 2 = 395.
        const double tx = x + 395, ty = y + 150;
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, tx, ty);
        cairo_set_line_width(cr, 4);
        shapes::setColour(cr, palette::kRope);
        cairo_stroke(cr);
        HeroArt::figure(cr, pose, 1, hipX, hipY, s);
        ripple(cr, tx, ty);
        finger(cr, tx + 4, ty + 4);
    } else {  // a second tap anywhere: the figure lets go and flies on
        pose.lean = 35;
        pose.frontUpperArm = 150;
        pose.frontForearm = 170;
        pose.backUpperArm = 200;
        pose.backForearm = 230;
        pose.frontThigh = -30;
        pose.frontShin = -60;
        pose.backThigh = -50;
        pose.backShin = -80;
        dashedArc(cr, x + 60, y + 230, x + 180, y + 60, x + 300, y + 140);
        HeroArt::figure(cr, pose, 1, x + 320, y + 170, 1.6);
        ripple(cr, x + 150, y + 300);
        finger(cr, x + 154, y + 304);
    }
    cairo_restore(cr);
}

void ScreenArt::tutorial() {
    Canvas c{kW, kH};
    cairo_t* cr = c.cr();
    SkyArt::paintSky(cr, kW, kH);
    using W = Lettering::Weight;
    letters_.centred(cr, "HOW TO PLAY", kW / 2.0, 56, 56, W::Black, palette::kText,
                     palette::kTextOutline, 4);
    // The panels leave 48 at each side and 40 between them; the captions below are centred on
    // their middles, 48 + 250 = 298 and 588 + 250 = 838.
    tutorialPanel(cr, 48, 100, false);
    tutorialPanel(cr, 588, 100, true);
    const Rgb text = palette::kText, outline = palette::kTextOutline;
    letters_.centred(cr, "1. TAP A TOWER TO THROW YOUR ROPE", 298, 516, 26, W::Black, text, outline,
                     3);
    letters_.centred(cr, "2. TAP AGAIN TO LET GO AND FLY", 838, 516, 26, W::Black, text, outline,
                     3);
    letters_.centred(cr, "Swing from tower to tower and reach the red finish line.", 500, 570, 24,
                     W::Light, text, outline, 2);
    letters_.centred(cr, "Don't touch the street!", 500, 606, 24, W::Light, palette::kWindowLit,
                     outline, 2);
    out_.jpeg("tutorial.jpg", c);
}

// Takes frames 1 to 8; the number also picks the scale and the file name.
void ScreenArt::finishFrame(int frame) {
    // Frames 1 to 5 play once (confetti falls, the word scales in), 6 to 8 loop (a shimmer).
    Canvas c{kW, kH};
    cairo_t* cr = c.cr();
    const bool loop = frame > 5;
    // The word overshoots to 1.12 before it settles at 1, the size the loop keeps.
    const double scales[] = {0.25, 0.55, 0.85, 1.12, 1.0};
    const double scale = loop ? 1.0 : scales[frame - 1];
    Rng rng(2024);
    // Frame 5 gives 0.14 * 5 = 0.7, the time the loop holds, so the confetti does not jump when
    // the loop begins.
    const double t = loop ? 0.7 : 0.14 * frame;
    // One sine wave over three frames: 0, about 5.2 and about -5.2, so frame 8 leads back to frame
    // 6.
    const double sway = loop ? 6 * std::sin(2 * M_PI * (frame - 6) / 3) : 0;
    burst(cr, kW / 2.0, kH / 2.0, 560 * scale, loop ? 0.4 + 0.08 * (frame - 6) : 0.45 * scale);
    confetti(cr, rng, t, sway);
    cairo_save(cr);
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    cairo_scale(cr, scale, scale);
    letters_.centred(cr, "FINISH", 0, 0, 170, Lettering::Weight::Black, palette::kCoinFace,
                     palette::kTextOutline, 9);
    if (loop) {  // a bright band sweeps across the letters
        // The word is drawn into a group of its own, whose alpha then serves as a mask: the band
        // shows on the letters and not on what lies around them.
        cairo_push_group(cr);
        letters_.centred(cr, "FINISH", 0, 0, 170, Lettering::Weight::Black, palette::kText,
                         palette::kText, 0);
        cairo_pattern_t* word = cairo_pop_group(cr);
        // The band's centre moves from -320 through 0 to 320 in the word's own coordinates. Both
        // ends of the gradient are clear, so nothing shows beyond them.
        const double bx = -320 + (frame - 6) * 320;
        cairo_pattern_t* band = cairo_pattern_create_linear(bx - 90, -80, bx + 90, 80);
        cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 1, 0.75);
        cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0);
        cairo_set_source(cr, band);
        cairo_mask(cr, word);
        cairo_pattern_destroy(band);
        cairo_pattern_destroy(word);
    }
    cairo_restore(cr);
    out_.png("finish/" + std::to_string(frame) + ".png", c);
}

void ScreenArt::drawAll() {
    menuPlane();
    tutorial();
    for (int frame = 1; frame <= 8; ++frame) finishFrame(frame);
}

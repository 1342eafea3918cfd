// SPDX-License-Identifier: MIT
#include "TowerArt.h"

#include <cmath>
#include <string>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Palette.h"
#include "Rng.h"
#include "Shapes.h"

namespace {

// Collision silhouettes are drawn in one strong colour so they read on the contact sheet.
constexpr Rgb kSilhouette = Rgb::hex(0xd0307a);

void rect(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }

// Fits as many columns as the margins allow and centres them. A 168 wide face takes 12 wide panes:
// (168 - 24 + 10) / 22 = 7 columns, 144 units in all, starting 12 from the edge.
void windowGrid(const TowerArt::Pen& pen, double x, double y, double w, double h, Rng& rng) {
    cairo_t* cr = pen.cr();
    const double ww = w >= 150 ? 12 : 10, wh = 18, gap = 10, margin = 12;
    const int cols = int((w - 2 * margin + gap) / (ww + gap));
    if (cols < 1) return;
    const double startX = x + (w - (cols * ww + (cols - 1) * gap)) / 2;
    // A row needs 16 units above it, 18 for the pane and 8 below, so a face less than 42 high gets
    // no windows.
    for (double wy = y + 16; wy + wh <= y + h - 8; wy += 30) {
        for (int i = 0; i < cols; ++i) {
            // One random draw per window, row by row, whether or not the pen paints it. Changing
            // the size of a block therefore shifts the lit pattern of whatever is drawn after it
            // from the same generator.
            const bool lit = rng.chance(0.33);
            rect(cr, startX + i * (ww + gap), wy, ww, wh);
            pen.decor(lit ? palette::kWindowLit : palette::kWindowDark);
            if (lit) {  // a lighter pane top sells the glow
                rect(cr, startX + i * (ww + gap), wy, ww, 5);
                pen.decor(palette::kWindowLit.lighter(0.4));
            }
        }
    }
}

// Uses the same row start, spacing and bottom limit as windowGrid(), so the slits line up with the
// windows on the front face.
void sideSlits(const TowerArt::Pen& pen, double x, double y, double w, double h, Rng& rng) {
    for (double wy = y + 16; wy + 18 <= y + h - 8; wy += 30) {
        // 30 % on the left and a width of 40 % leave 30 % on the right, so the slit is centred
        // unless the minimum width of 3 applies, on faces narrower than 7.5.
        rect(pen.cr(), x + w * 0.3, wy, std::fmax(3, w * 0.4), 18);
        pen.decor(rng.chance(0.25) ? palette::kWindowLit.darker(0.2)
                                   : palette::kWindowDark.darker(0.2));
    }
}

}  // namespace

TowerArt::Pen::Pen(cairo_t* cr, bool silhouette) : cr_(cr), silhouette_(silhouette) {
    // Without antialiasing a mask has no half-transparent edge pixels. The setting stays on the
    // context after the Pen is gone, which is why emit() gives the silhouette a canvas of its own.
    if (silhouette_) cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

// The silhouette ignores alpha as well as colour, so even a translucent solid part becomes fully
// opaque in the mask.
void TowerArt::Pen::solid(Rgb c, double alpha) const {
    if (silhouette_) {
        shapes::setColour(cr_, kSilhouette);
    } else {
        shapes::setColour(cr_, c, alpha);
    }
    cairo_fill(cr_);
}

void TowerArt::Pen::decor(Rgb c, double alpha) const {
    if (silhouette_) {
        // Dropping the path is essential: cairo keeps adding to it until it is filled, stroked or
        // cleared, so the next solid() would otherwise fill the skipped decoration too.
        cairo_new_path(cr_);
        return;
    }
    shapes::setColour(cr_, c, alpha);
    cairo_fill(cr_);
}

void TowerArt::Pen::decorStroke(Rgb c, double width, double alpha) const {
    if (silhouette_) {
        cairo_new_path(cr_);
        return;
    }
    cairo_set_line_width(cr_, width);
    shapes::setColour(cr_, c, alpha);
    cairo_stroke(cr_);
}

// The two solid faces together cover exactly the w by h rectangle, and that is the block's whole
// silhouette. Everything after them is decoration laid on top. The generator serves the front
// windows first and then the side slits, so swapping those calls changes both patterns.
void TowerArt::block(const Pen& pen, Rgb family, double x, double y, double w, double h, Rng& rng,
                     bool plinth) {
    cairo_t* cr = pen.cr();
    // Rounding puts the seam between the faces on a whole pixel when x and w are whole: w = 190
    // gives 30.4, so 30 for the side and 160 for the front.
    const double side = std::round(w * 0.16);
    const Rgb sideColour = family.darker(palette::kSideFaceDarker);
    rect(cr, x, y, w - side, h);
    pen.solid(family);
    rect(cr, x + w - side, y, side, h);
    pen.solid(sideColour);
    rect(cr, x, y, w - side, 6);  // roof ledge
    pen.decor(family.lighter(0.18));
    rect(cr, x + w - side, y, side, 6);
    pen.decor(sideColour.lighter(0.1));
    // The plinth's 34 units are taken off the window area, so no window row runs into the door.
    const double bottom = plinth ? 34 : 0;
    windowGrid(pen, x, y + 6, w - side, h - 6 - bottom, rng);
    sideSlits(pen, x + w - side, y + 6, side, h - 6 - bottom, rng);
    if (!plinth) return;
    rect(cr, x, y + h - bottom, w - side, bottom);
    pen.decor(family.darker(0.25));
    // The door takes 22 % of the block's width up to a limit of 40: 39.6 on a 180 wide tower, 40
    // from about 182 on. It is centred on the front face, not on the whole block.
    const double doorW = std::fmin(40, w * 0.22);
    rect(cr, x + (w - side - doorW) / 2, y + h - bottom + 8, doorW, bottom - 8);
    pen.decor(palette::kWindowLit.darker(0.1));
}

void TowerArt::plane(const Pen& pen, double s) {
    cairo_t* cr = pen.cr();
    // The scale also applies to line widths, so at 0.6 a strut 3 wide comes out 1.8 wide.
    // Restoring at the end gives the caller back its own transform.
    cairo_save(cr);
    cairo_scale(cr, s, s);
    const Rgb body = palette::kCard, stripe = palette::kPrimary, tail = palette::kFinishRed;
    // Tail fin and tailplane.
    cairo_move_to(cr, 14, 18);
    cairo_line_to(cr, 36, 18);
    cairo_line_to(cr, 66, 50);
    cairo_line_to(cr, 22, 52);
    cairo_close_path(cr);
    pen.solid(tail);
    // Fuselage: rounded nose at the right, tapering to the tail.
    cairo_move_to(cr, 20, 44);
    cairo_curve_to(cr, 80, 36, 150, 34, 178, 38);
    cairo_curve_to(cr, 200, 42, 200, 68, 178, 72);
    cairo_curve_to(cr, 140, 76, 70, 70, 22, 58);
    cairo_close_path(cr);
    pen.solid(body);
    cairo_move_to(cr, 30, 52);
    cairo_curve_to(cr, 90, 56, 150, 58, 196, 56);
    cairo_line_to(cr, 196, 62);
    cairo_curve_to(cr, 150, 66, 90, 64, 26, 57);
    cairo_close_path(cr);
    pen.decor(stripe);
    shapes::roundedRect(cr, 140, 40, 26, 12, 5);  // cockpit window
    pen.decor(palette::kSecondary.lighter(0.3));
    // High wing on two struts, wheels below.
    cairo_move_to(cr, 96, 66);
    cairo_line_to(cr, 110, 30);
    cairo_move_to(cr, 128, 68);
    cairo_line_to(cr, 118, 30);
    // Stroked after the fuselage and before the wing, so the struts lie over the body while the
    // wing hides their upper ends.
    pen.decorStroke(palette::kNeutral.darker(0.3), 3);
    shapes::roundedRect(cr, 64, 22, 110, 12, 6);
    pen.solid(stripe.darker(0.1));
    cairo_move_to(cr, 112, 72);
    cairo_line_to(cr, 104, 86);
    cairo_move_to(cr, 124, 72);
    cairo_line_to(cr, 132, 86);
    pen.decorStroke(palette::kNeutral.darker(0.4), 3);
    cairo_arc(cr, 104, 88, 7, 0, 2 * M_PI);
    // cairo_arc draws a line from the current point to the start of the arc; a new subpath keeps
    // the two wheels separate.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 132, 88, 7, 0, 2 * M_PI);
    pen.solid(palette::kLimb);
    // Propeller: hub holds, the blur does not.
    cairo_save(cr);
    cairo_translate(cr, 204, 55);
    cairo_scale(cr, 5, 30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    pen.decor(palette::kNeutral.lighter(0.5), 0.55);
    cairo_arc(cr, 199, 55, 6, 0, 2 * M_PI);
    pen.solid(palette::kNeutral.darker(0.2));
    cairo_restore(cr);
}

// Runs the same drawing callback twice, on two fresh canvases, so picture and mask share one
// geometry. The callback must not carry state from the first run into the second; the towers here
// create their Rng inside the function, with a fixed seed, for that. Type 0 gives "tower/0.png"
// and "tower/0 copy.png".
void TowerArt::emit(int type, int w, int h, const std::function<void(const Pen&)>& draw) {
    const std::string base = "tower/" + std::to_string(type);
    Canvas colour{w, h};
    draw(Pen(colour.cr(), false));
    out_.png(base + ".png", colour);
    Canvas mask{w, h};
    draw(Pen(mask.cr(), true));
    out_.png(base + " copy.png", mask);
}

namespace {

using Pen = TowerArt::Pen;

// The ball of radius 4 is centred at top + 4, so `top` is the highest point of the whole antenna.
// Mast and ball are both decoration and leave nothing in the mask.
void antenna(const Pen& pen, double x, double top, double bottom) {
    cairo_t* cr = pen.cr();
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, top + 4);
    pen.decorStroke(palette::kNeutral.darker(0.3), 3);
    cairo_arc(cr, x, top + 4, 4, 0, 2 * M_PI);
    pen.decor(palette::kFinishRed);
}

void towerFlatWithTank(const Pen& pen) {  // 0: slate, flat roof, a water tank on legs
    Rng rng(100);
    cairo_t* cr = pen.cr();
    TowerArt::block(pen, palette::kSlate, 0, 44, 200, 716, rng, true);
    cairo_move_to(cr, 46, 44);
    cairo_line_to(cr, 50, 28);
    cairo_move_to(cr, 78, 44);
    cairo_line_to(cr, 74, 28);
    // The legs are decoration but the tank is solid, so in the mask the tank hangs free from y 4
    // to 32, above the roof at 44.
    pen.decorStroke(palette::kSlate.darker(0.4), 3);
    shapes::roundedRect(cr, 38, 4, 48, 28, 6);
    pen.solid(palette::kBrick.darker(0.2));
    rect(cr, 38, 12, 48, 3);
    pen.decor(palette::kBrick.darker(0.45));
    rect(cr, 130, 30, 40, 14);
    pen.solid(palette::kSlate.darker(0.2));
}

void towerStepped(const Pen& pen) {  // 1: brick, two setbacks and a short mast
    Rng rng(101);
    // Each storey ends where the one below begins (44 + 66 = 110, 110 + 100 = 210) and all are
    // centred on x = 130. They share one generator, so resizing the lowest changes the windows of
    // the upper two.
    TowerArt::block(pen, palette::kBrick, 0, 210, 260, 690, rng, true);
    TowerArt::block(pen, palette::kBrick, 35, 110, 190, 100, rng, false);
    TowerArt::block(pen, palette::kBrick, 70, 44, 120, 66, rng, false);
    antenna(pen, 130, 2, 44);
}

void towerSpire(const Pen& pen) {  // 2: teal, a crown and a spire with a thin tip
    Rng rng(102);
    cairo_t* cr = pen.cr();
    TowerArt::block(pen, palette::kTeal, 0, 170, 180, 930, rng, true);
    TowerArt::block(pen, palette::kTeal, 30, 116, 120, 54, rng, false);
    cairo_move_to(cr, 58, 116);
    cairo_line_to(cr, 90, 26);
    cairo_line_to(cr, 122, 116);
    cairo_close_path(cr);
    // The whole triangle is solid; the darker right half drawn next lies inside it and so can be
    // mere decoration without losing any hold.
    pen.solid(palette::kTeal.lighter(0.12));
    cairo_move_to(cr, 90, 26);
    cairo_line_to(cr, 122, 116);
    cairo_line_to(cr, 104, 116);
    cairo_close_path(cr);
    pen.decor(palette::kTeal.darker(palette::kSideFaceDarker));
    cairo_move_to(cr, 90, 28);
    cairo_line_to(cr, 90, 2);
    pen.decorStroke(palette::kNeutral.lighter(0.3), 3);
}

void towerAntenna(const Pen& pen) {  // 3: slate, the tallest mast
    Rng rng(103);
    cairo_t* cr = pen.cr();
    TowerArt::block(pen, palette::kSlate, 0, 96, 230, 1124, rng, true);
    // At 34 high this block is too low for a row of windows or slits, so it stays plain and takes
    // nothing from the generator.
    TowerArt::block(pen, palette::kSlate, 45, 62, 140, 34, rng, false);
    rect(cr, 100, 40, 30, 22);
    pen.solid(palette::kSlate.darker(0.2));
    antenna(pen, 115, 0, 40);
}

void towerBillboard(const Pen& pen) {  // 4: brick, wide and low, a lit sign on the roof
    Rng rng(104);
    cairo_t* cr = pen.cr();
    TowerArt::block(pen, palette::kBrick, 0, 70, 320, 630, rng, true);
    cairo_move_to(cr, 90, 70);
    cairo_line_to(cr, 90, 50);
    cairo_move_to(cr, 210, 70);
    cairo_line_to(cr, 210, 50);
    pen.decorStroke(palette::kBrick.darker(0.45), 4);
    shapes::roundedRect(cr, 60, 6, 180, 46, 6);
    // The dark frame is the part of the sign that holds; the panel inset by 6 and the bulbs lie
    // within it. Its posts are decoration, so the mask shows it detached from the roof.
    pen.solid(palette::kTextOutline);
    shapes::roundedRect(cr, 66, 12, 168, 34, 4);
    pen.decor(palette::kPrimary);
    for (int i = 0; i < 5; ++i) {  // a row of sign bulbs
        // Bulb centres run from 86 to 214 in steps of 32, symmetric about the sign's middle at x =
        // 150.
        cairo_arc(cr, 86 + i * 32, 29, 6, 0, 2 * M_PI);
        pen.decor(palette::kWindowLit);
    }
}

void towerDeco(const Pen& pen) {  // 5: teal, art-deco steps to a needle
    Rng rng(105);
    TowerArt::block(pen, palette::kTeal, 0, 270, 250, 1030, rng, true);
    TowerArt::block(pen, palette::kTeal, 25, 170, 200, 100, rng, false);
    TowerArt::block(pen, palette::kTeal, 55, 92, 140, 78, rng, false);
    TowerArt::block(pen, palette::kTeal, 85, 40, 80, 52, rng, false);
    antenna(pen, 120, 0, 40);
}

void airship(const Pen& pen) {  // 7: drifts left, nose to the left
    cairo_t* cr = pen.cr();
    const Rgb envelope = Rgb::hex(0xc9c3dd);
    cairo_move_to(cr, 246, 22);
    cairo_line_to(cr, 278, 6);
    cairo_line_to(cr, 278, 36);
    cairo_close_path(cr);
    cairo_move_to(cr, 246, 68);
    cairo_line_to(cr, 278, 84);
    cairo_line_to(cr, 278, 54);
    cairo_close_path(cr);
    // Both fins are filled as one path, before the hull, which then covers their inner corners.
    pen.solid(palette::kSecondary.darker(0.2));
    cairo_save(cr);
    cairo_translate(cr, 140, 45);
    cairo_scale(cr, 126, 40);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    pen.solid(envelope);
    // solid() has used up the path, so the same ellipse is traced again, this time as a clip.
    cairo_save(cr);
    cairo_translate(cr, 140, 45);
    cairo_scale(cr, 126, 40);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The band and the belly shade are plain rectangles wider than the hull; the clip cuts them to
    // its curve.
    cairo_clip(cr);
    rect(cr, 0, 38, 280, 12);
    pen.decor(palette::kSecondary);
    rect(cr, 0, 64, 280, 30);
    pen.decor(envelope.darker(0.14));
    // Must come before the gondola, which hangs below the hull and would be clipped away. It lifts
    // every clip on the context, so the function relies on being given one without a clip of its
    // own.
    cairo_reset_clip(cr);
    cairo_move_to(cr, 118, 82);
    cairo_line_to(cr, 124, 94);
    cairo_move_to(cr, 162, 82);
    cairo_line_to(cr, 156, 94);
    pen.decorStroke(palette::kLimb, 2);
    shapes::roundedRect(cr, 110, 94, 60, 20, 6);
    pen.solid(palette::kSlate.darker(0.2));
    for (int i = 0; i < 4; ++i) {
        rect(cr, 118 + i * 12, 99, 7, 8);
        pen.decor(palette::kWindowLit);
    }
}

void balloon(const Pen& pen) {  // 8: a striped hot-air balloon, sinks while held
    cairo_t* cr = pen.cr();
    // The outline is needed twice, once to fill and once to clip, and filling clears it.
    auto envelopePath = [cr] {
        cairo_move_to(cr, 64, 168);
        cairo_curve_to(cr, 20, 130, 6, 100, 10, 76);
        cairo_arc(cr, 85, 78, 75, M_PI, 2 * M_PI);
        cairo_curve_to(cr, 164, 100, 150, 130, 106, 168);
        cairo_close_path(cr);
    };
    envelopePath();
    pen.solid(palette::kPrimary);
    envelopePath();
    cairo_clip(cr);
    const Rgb gores[] = {palette::kFinishRed, palette::kCard, palette::kSecondary};
    for (int i = 0; i < 7; ++i) {  // vertical gores, narrowing toward the sides
        // Stripe centres run from 13 to 157 in steps of 24. Each ellipse is 14 wide, which leaves
        // about 10 units of the base colour between neighbours at mid-height.
        const double x = 85 + (i - 3) * 24;
        cairo_save(cr);
        cairo_translate(cr, x, 80);
        cairo_scale(cr, 7, 90);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        pen.decor(gores[i % 3]);
    }
    // cairo_paint bypasses the Pen, so the silhouette has to be excluded by hand or the gradient
    // would tint the mask.
    if (!pen.silhouette()) {  // shade the lower envelope
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 90, 0, 170);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.22);
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        // The context holds its own reference to the source pattern, so the local one can be
        // released here.
        cairo_pattern_destroy(shade);
    }
    cairo_reset_clip(cr);
    rect(cr, 62, 164, 46, 8);
    pen.solid(palette::kBrick.darker(0.3));
    cairo_move_to(cr, 66, 172);
    cairo_line_to(cr, 72, 200);
    cairo_move_to(cr, 104, 172);
    cairo_line_to(cr, 98, 200);
    // The ropes drop out of the mask, which leaves the basket separate from the envelope and its
    // collar.
    pen.decorStroke(palette::kLimb, 2);
    shapes::roundedRect(cr, 68, 198, 34, 30, 4);
    pen.solid(palette::kBrick.darker(0.15));
    rect(cr, 68, 206, 34, 3);
    pen.decor(palette::kBrick.darker(0.45));
}

void finishTower(const Pen& pen) {  // 13: cream tower, chequered band and flag
    Rng rng(113);
    cairo_t* cr = pen.cr();
    const Rgb stone = Rgb::hex(0xe9dcc8);
    TowerArt::block(pen, stone.darker(0.05), 0, 150, 280, 850, rng, true);
    for (int row = 0; row < 2; ++row) {
        // 235 is the width of the front face: block() gives round(280 * 0.16) = 45 to the side.
        // Both this limit and the red line below must follow a change of tower width. The band is
        // drawn after the block because it covers the first row of windows, at y 172 to 190.
        for (int i = 0; i * 20 < 235; ++i) {
            rect(cr, i * 20, 160 + row * 20, 20, 20);
            pen.decor((i + row) % 2 ? palette::kLimb : palette::kText);
        }
    }
    rect(cr, 0, 200, 235, 8);
    pen.decor(palette::kFinishRed);
    cairo_move_to(cr, 118, 150);
    cairo_line_to(cr, 118, 6);
    pen.decorStroke(palette::kNeutral.darker(0.3), 4);
    // The flag waves out to the right in a chequer of 4 x 3 cells.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Each column starts at the height of the wave at its left edge, and the line to the
            // right edge adds the difference to the next column's height, so neighbours meet
            // without gaps. Column 0 of the top row goes from y = 10 to about 14.7, where column 1
            // begins.
            const double x0 = 120 + col * 22, y0 = 10 + row * 16 + std::sin(col * 0.9) * 6;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + 22,
                          y0 + std::sin((col + 1) * 0.9) * 6 - std::sin(col * 0.9) * 6);
            cairo_rel_line_to(cr, 0, 16);
            cairo_line_to(cr, x0, y0 + 16);
            cairo_close_path(cr);
            pen.decor((row + col) % 2 ? palette::kLimb : palette::kText);
        }
    }
}

}  // namespace

// The first number becomes the file name. The sizes must match the coordinates fixed in each
// drawing function: tower 0 starts its block at y = 44 with a height of 716 and so ends exactly at
// 760. A shape that grows needs a larger canvas here too.
void TowerArt::drawAll() {
    emit(0, 200, 760, towerFlatWithTank);
    emit(1, 260, 900, towerStepped);
    emit(2, 180, 1100, towerSpire);
    emit(3, 230, 1220, towerAntenna);
    emit(4, 320, 700, towerBillboard);
    emit(5, 250, 1300, towerDeco);
    emit(6, 220, 100, [](const Pen& pen) { TowerArt::plane(pen, 1.0); });
    emit(7, 280, 120, airship);
    emit(8, 170, 230, balloon);
    emit(13, 280, 1000, finishTower);
}

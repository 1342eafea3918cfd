// SPDX-License-Identifier: MIT
#include "ButtonArt.h"

#include <cmath>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Palette.h"
#include "Shapes.h"

namespace {

// Draws the game's round buttons with cairo and writes them as PNG files. A table of calls at the
// end gives each button a name, size, colour and pictogram; each call paints a disc on a fresh
// canvas, and for most buttons a second, pressed one. The pictograms are plain functions drawing
// about the origin with y pointing down, in units the disc code sets by scaling, so one shape
// serves 40, 72 and 96 pixel buttons. They rely on that scaling being in force, since their line
// widths are in the same units.
constexpr double kPressedScale = 0.94;
constexpr double kPressedDarker = 0.15;
constexpr double kPressedDrop = 2;  // pixels the pictogram sinks when pressed
// The rim has the same pixel width at every size, so it weighs more on small buttons: 3 of a 17
// pixel radius at size 40, 3 of 45 at size 96.
constexpr double kRimPx = 3;

// Strokes the current path and clears it, so a caller can start its next shape at once. The width
// is scaled by the transform in force here, not the one the path was built under.
void whiteStroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kText);
    cairo_stroke(cr);
}

void whiteFill(cairo_t* cr) {
    shapes::setColour(cr, palette::kText);
    cairo_fill(cr);
}

void pause(cairo_t* cr) {
    shapes::roundedRect(cr, -0.36, -0.4, 0.24, 0.8, 0.07);
    shapes::roundedRect(cr, 0.12, -0.4, 0.24, 0.8, 0.07);
    whiteFill(cr);
}

// The corners average to x of about -0.007, so the triangle balances on the disc's centre. The
// stroke adds 0.06 all round and rounds the corners; it must preserve the path, or the fill would
// find nothing.
void play(cairo_t* cr) {
    cairo_move_to(cr, -0.24, -0.42);
    cairo_line_to(cr, 0.46, 0);
    cairo_line_to(cr, -0.24, 0.42);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kText);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void back(cairo_t* cr) {
    cairo_move_to(cr, 0.42, 0);
    cairo_line_to(cr, -0.38, 0);
    cairo_move_to(cr, -0.02, -0.36);
    cairo_line_to(cr, -0.4, 0);
    cairo_line_to(cr, -0.02, 0.36);
    whiteStroke(cr, 0.17);
}

// The roof is stroked first, which empties the path; the walls, with a doorway 0.18 wide cut into
// their outline, are then filled separately.
void home(cairo_t* cr) {
    cairo_move_to(cr, -0.5, -0.02);
    cairo_line_to(cr, 0, -0.46);
    cairo_line_to(cr, 0.5, -0.02);
    whiteStroke(cr, 0.14);
    cairo_move_to(cr, -0.34, -0.08);
    cairo_line_to(cr, -0.34, 0.42);
    cairo_line_to(cr, -0.09, 0.42);
    cairo_line_to(cr, -0.09, 0.14);
    cairo_line_to(cr, 0.09, 0.14);
    cairo_line_to(cr, 0.09, 0.42);
    cairo_line_to(cr, 0.34, 0.42);
    cairo_line_to(cr, 0.34, -0.08);
    cairo_line_to(cr, 0, -0.38);
    cairo_close_path(cr);
    whiteFill(cr);
}

void replay(cairo_t* cr) {
    // A clockwise circle open at the top, its arrowhead pointing on round.
    const double r = 0.38, cy = 0.04;
    // Angles grow clockwise because y points down. The arc runs from 0.3 past the top to 0.8 short
    // of it, leaving a gap of 1.1 radians for the arrowhead.
    const double start = -M_PI / 2 + 0.3, end = 1.5 * M_PI - 0.8;
    cairo_arc(cr, 0, cy, r, start, end);
    whiteStroke(cr, 0.15);
    const double ex = r * std::cos(end), ey = cy + r * std::sin(end);
    const double tx = -std::sin(end), ty = std::cos(end);  // clockwise tangent
    const double nx = std::cos(end), ny = std::sin(end);   // outward normal
    // The tip lies 0.26 beyond the arc's end along the tangent, and the base reaches 0.2 to either
    // side, well past the line's half width of 0.075.
    cairo_move_to(cr, ex + tx * 0.26, ey + ty * 0.26);
    cairo_line_to(cr, ex + nx * 0.2, ey + ny * 0.2);
    cairo_line_to(cr, ex - nx * 0.2, ey - ny * 0.2);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 0.05);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kText);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void speaker(cairo_t* cr) {
    cairo_move_to(cr, -0.52, -0.16);
    cairo_line_to(cr, -0.3, -0.16);
    cairo_line_to(cr, -0.02, -0.42);
    cairo_line_to(cr, -0.02, 0.42);
    cairo_line_to(cr, -0.3, 0.16);
    cairo_line_to(cr, -0.52, 0.16);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kText);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

// Each wave is stroked on its own: cairo_arc draws a line from the current point, so two arcs in
// one path would be joined.
void soundOn(cairo_t* cr) {
    speaker(cr);
    cairo_arc(cr, 0.02, 0, 0.22, -0.9, 0.9);
    whiteStroke(cr, 0.11);
    cairo_arc(cr, 0.02, 0, 0.42, -0.9, 0.9);
    whiteStroke(cr, 0.11);
}

void soundOff(cairo_t* cr) {
    speaker(cr);
    cairo_move_to(cr, 0.16, -0.18);
    cairo_line_to(cr, 0.5, 0.18);
    cairo_move_to(cr, 0.5, -0.18);
    cairo_line_to(cr, 0.16, 0.18);
    whiteStroke(cr, 0.13);
}

void star(cairo_t* cr) {
    shapes::starPath(cr, 0, 0.04, 0.52, 0.45);
    cairo_set_line_width(cr, 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kText);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void hatShop(cairo_t* cr) {  // a top hat: the hat shop
    shapes::roundedRect(cr, -0.3, -0.5, 0.6, 0.64, 0.06);
    whiteFill(cr);
    // The brim is a unit circle squashed to half axes 0.56 and 0.12. Restoring drops the scaling
    // but keeps the path, which is not part of cairo's saved state.
    cairo_save(cr);
    cairo_translate(cr, 0, 0.2);
    cairo_scale(cr, 0.56, 0.12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    whiteFill(cr);
    cairo_rectangle(cr, -0.3, -0.02, 0.6, 0.1);
    shapes::setColour(cr, palette::kSecondary.darker(0.1));
    cairo_fill(cr);
}

// The assists: a life ring, white with four bands in the primary orange.
void lifeRing(cairo_t* cr) {
    constexpr double kOuter = 0.56, kInner = 0.27;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, kOuter, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // The inner circle runs the opposite way, so under cairo's default winding rule the two cancel
    // and the middle stays open.
    cairo_arc_negative(cr, 0, 0, kInner, 2 * M_PI, 0);
    whiteFill(cr);
    for (int band = 0; band < 4; ++band) {
        const double mid = M_PI / 4 + band * M_PI / 2;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, kOuter, mid - 0.3, mid + 0.3);
        // The inner edge spans a wider angle, 0.42 against 0.3 either side, so the band tapers
        // less towards the hole: about 0.23 long inside and 0.34 outside, where equal angles would
        // give 0.16.
        cairo_arc_negative(cr, 0, 0, kInner, mid + 0.42, mid - 0.42);
        cairo_close_path(cr);
        shapes::setColour(cr, palette::kPrimary);
        cairo_fill(cr);
    }
}

void shield(cairo_t* cr) {  // the privacy policy
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.18, -0.38, 0.32, -0.36, 0.42, -0.36);
    cairo_curve_to(cr, 0.42, 0.08, 0.3, 0.34, 0, 0.52);
    cairo_curve_to(cr, -0.3, 0.34, -0.42, 0.08, -0.42, -0.36);
    cairo_curve_to(cr, -0.32, -0.36, -0.18, -0.38, 0, -0.5);
    cairo_close_path(cr);
    whiteFill(cr);
    // The tick lies on the white shield, so it takes a dark tone instead of the white stroke
    // helper.
    cairo_move_to(cr, -0.18, 0.0);
    cairo_line_to(cr, -0.04, 0.14);
    cairo_line_to(cr, 0.2, -0.14);
    cairo_set_line_width(cr, 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kNeutral.darker(0.2));
    cairo_stroke(cr);
}

void next(cairo_t* cr) {  // continue: on to the next city
    cairo_move_to(cr, -0.42, -0.36);
    cairo_line_to(cr, -0.04, 0);
    cairo_line_to(cr, -0.42, 0.36);
    cairo_move_to(cr, 0.0, -0.36);
    cairo_line_to(cr, 0.38, 0);
    cairo_line_to(cr, 0.0, 0.36);
    whiteStroke(cr, 0.16);
}

}  // namespace

// Paints from back to front: shadow, body, rim, gloss, pictogram. The order matters, as each layer
// covers part of those before it.
void ButtonArt::disc(cairo_t* cr, double size, Rgb colour, const Pictogram& pictogram,
                     bool pressed) {
    const double c = size / 2;
    // A margin of 3 pixels stays around the unpressed disc. At size 72 the radius is 33, and 31.02
    // when pressed.
    const double radius = (size / 2 - 3) * (pressed ? kPressedScale : 1.0);
    const Rgb base = pressed ? colour.darker(kPressedDarker) : colour;
    if (!pressed) shapes::shadow(cr, c, c + 3, radius + 2, radius + 1, 0.3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, radius, 0, 2 * M_PI);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(c - radius * 0.3, c - radius * 0.4, 0, c, c, radius * 1.1);
    const Rgb light = base.lighter(0.25);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 1, base.r, base.g, base.b);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    shapes::ring(cr, c, c, radius - kRimPx / 2, kRimPx, base.darker(palette::kButtonRimDarker));
    // Gloss: a soft highlight across the upper half.
    cairo_save(cr);
    cairo_translate(cr, c, c - radius * 0.45);
    cairo_scale(cr, radius * 0.7, radius * 0.38);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Created after the restore, so its coordinates are canvas pixels. It fades to nothing just
    // above the ellipse's lower end, which leaves no visible edge there.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, c - radius * 0.85, 0, c - radius * 0.1);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, pressed ? 0.22 : 0.4);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    // The pictogram keeps its size; only the disc shrinks when pressed.
    const double unit = (size / 2 - 3) * 0.9;
    const double drop = pressed ? kPressedDrop : 0;
    cairo_save(cr);
    // Collects the pictogram in a transparent layer, so that its whole silhouette can serve first
    // as a mask for the shadow and then as the picture itself. Popping the group also undoes the
    // translate and scale, so the shadow's 1.5 offset is in pixels.
    cairo_push_group(cr);
    cairo_translate(cr, c, c + drop);
    cairo_scale(cr, unit, unit);
    pictogram(cr);
    cairo_pattern_t* glyph = cairo_pop_group(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 1.5);  // a faint drop shadow keeps white on orange crisp
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_mask(cr, glyph);
    cairo_restore(cr);
    cairo_set_source(cr, glyph);
    cairo_paint(cr);
    // The popped group belongs to this function and is released only after both uses.
    cairo_pattern_destroy(glyph);
}

// Both states get canvases of one size, so the images can be swapped in place. The "_ac" suffix is
// what the resource tests use to pair a pressed image with its normal one.
void ButtonArt::button(const std::string& name, int size, Rgb colour, const Pictogram& pictogram,
                       bool withPressed) {
    Canvas normal{size, size};
    disc(normal.cr(), size, colour, pictogram, false);
    out_.png(name + ".png", normal);
    if (!withPressed) return;
    Canvas pressed{size, size};
    disc(pressed.cr(), size, colour, pictogram, true);
    out_.png(name + "_ac.png", pressed);
}

// Names carry no extension or suffix, as button() adds them. Twelve of the fourteen buttons have a
// pressed state, which makes 26 files.
void ButtonArt::drawAll() {
    using namespace palette;
    button("icon_pause", 72, kSecondary, pause);
    button("icon_back", 72, kNeutral, back);
    // The menu shows the policy button with the same image for both states.
    button("icon_policy", 72, kNeutral, shield, false);
    button("icon_assist", 72, kSecondary, lifeRing);
    // The mark a run with assists shows beside its timer, and the level select on a city
    // finished only with them.
    button("assist_mark", 40, kSecondary, lifeRing, false);
    button("icon_sound_on", 96, kSecondary, soundOn);
    button("icon_sound_off", 96, kNeutral, soundOff);
    button("icon_rate", 96, kSecondary, star);
    button("icon_shop", 96, kSecondary, hatShop);
    button("m_icon_play", 96, kPrimary, play);
    button("p_icon_play", 96, kPrimary, play);
    button("p_icon_exit", 96, kNeutral, home);
    button("p_icon_replay", 96, kSecondary, replay);
    button("win_continue", 96, kPrimary, next);
}

// SPDX-License-Identifier: MIT
#include "UiArt.h"

#include <cmath>

#include "AssetWriter.h"
#include "Canvas.h"
#include "HeroArt.h"
#include "Lettering.h"
#include "Palette.h"
#include "Shapes.h"
#include "TowerArt.h"

namespace {

// The card's layout in shopCard mixes these sizes with fixed numbers: 90 is half the width, and
// the disc, caption and shadow sit at literal heights. Changing either constant therefore means
// moving those by hand too.
constexpr int kCardW = 180;
constexpr int kCardH = 220;

// cairo_fill empties the current path, so callers that also want an outline must build the shape
// again before stroking it.
void fillWith(cairo_t* cr, Rgb c, double alpha = 1.0) {
    shapes::setColour(cr, c, alpha);
    cairo_fill(cr);
}

// One side of a banner: a tail with a notched end and the fold that tucks it behind the band.
void ribbonTail(cairo_t* cr, double w, double h, int side, Rgb colour) {
    // The tail is described for the left end only. For the right end x becomes w - x, so the inner
    // edge at 0.17 w lands at 0.83 w; the save and restore keep that mirroring from leaking into
    // the band drawn next.
    cairo_save(cr);
    if (side > 0) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 0, h * 0.34);
    cairo_line_to(cr, w * 0.17, h * 0.34);
    cairo_line_to(cr, w * 0.17, h * 0.92);
    cairo_line_to(cr, 0, h * 0.92);
    cairo_line_to(cr, w * 0.05, h * 0.63);
    cairo_close_path(cr);
    fillWith(cr, colour.darker(0.22));
    // This small triangle hangs from 0.78 h, the lower edge of the band in ribbon(), and reads as
    // cloth folded behind it. Its height and the band's must change together.
    cairo_move_to(cr, w * 0.1, h * 0.78);
    cairo_line_to(cr, w * 0.17, h * 0.92);
    cairo_line_to(cr, w * 0.17, h * 0.78);
    cairo_close_path(cr);
    fillWith(cr, colour.darker(0.5));
    cairo_restore(cr);
}

void spring(cairo_t* cr, double cx, double top, double bottom, double halfW) {
    // A coil seen from the side between two plates.
    const int bends = 7;
    // Six units at both ends are kept for the plates. With top 62 and bottom 118, as on the
    // rebound card, 44 units are shared by 7 bends, about 6.3 apiece.
    const double step = (bottom - top - 12) / bends;
    auto coil = [&] {
        cairo_move_to(cr, cx - halfW, bottom - 6);
        for (int i = 1; i <= bends; ++i) {
            cairo_line_to(cr, cx + ((i % 2) ? halfW : -halfW), bottom - 6 - i * step);
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The zigzag is built twice because cairo_stroke consumes the path: first a wide dark line,
    // then a thin light one over it, which makes the wire look round.
    coil();
    cairo_set_line_width(cr, 7);
    shapes::setColour(cr, palette::kNeutral.darker(0.3));
    cairo_stroke(cr);
    coil();
    cairo_set_line_width(cr, 2.5);
    shapes::setColour(cr, palette::kNeutral.lighter(0.5));
    cairo_stroke(cr);
    // The plates come last so that they cover the rounded ends of the wire, which starts at bottom
    // - 6 and finishes at top + 6, exactly on the plates' inner edges.
    shapes::roundedRect(cr, cx - halfW - 8, bottom - 6, 2 * halfW + 16, 8, 3);
    shapes::roundedRect(cr, cx - halfW - 8, top - 2, 2 * halfW + 16, 8, 3);
    fillWith(cr, palette::kSlate);
}

void magnet(cairo_t* cr, double cx, double cy) {
    // A horseshoe magnet, poles down, pulling on a few arcs of force.
    cairo_move_to(cr, cx - 24, cy + 30);
    // y grows downwards, so the arc from pi to 2 pi is the upper half circle. It starts where this
    // leg ends and finishes where the other begins, giving one continuous horseshoe.
    cairo_line_to(cr, cx - 24, cy);
    cairo_arc(cr, cx, cy, 24, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 24, cy + 30);
    cairo_set_line_width(cr, 18);
    // Butt caps end the legs flat at cy + 30, where the pole tips begin; round caps would bulge
    // into them. The stroke is 18 wide around x = cx ± 24, which is why the tips are 18 wide and
    // start 9 to the left of that.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    shapes::setColour(cr, palette::kFinishRed);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 27, M_PI * 1.15, M_PI * 1.45);
    cairo_set_line_width(cr, 4);
    shapes::setColour(cr, palette::kText, 0.55);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_rectangle(cr, cx + side * 24 - 9, cy + 30, 18, 12);
        fillWith(cr, Rgb::hex(0xdfe3ec));
    }
    // Two arcs below the poles, with radii 10 and 19 and opacities 0.9 and 0.6, so the pull fades
    // with distance.
    for (int i = 0; i < 2; ++i) {
        cairo_arc(cr, cx, cy + 46, 10 + i * 9, 0.25 * M_PI, 0.75 * M_PI);
        cairo_set_line_width(cr, 3);
        shapes::setColour(cr, palette::kCoinRim, 0.9 - i * 0.3);
        cairo_stroke(cr);
    }
}

}  // namespace

// Sizes are fractions of r, so one routine serves the 52-pixel icon and the small price coin
// alike. The face is shifted up by 0.04 r, leaving a rim of 0.12 r at the top and 0.20 r at the
// bottom, which suggests thickness. The inner ring's width has a floor of 1: at r = 13 it would
// otherwise be 0.91.
void UiArt::coin(cairo_t* cr, double cx, double cy, double r) {
    using namespace palette;
    shapes::disc(cr, cx, cy, r, kCoinRim);
    shapes::disc(cr, cx, cy - r * 0.04, r * 0.84, kCoinFace);
    shapes::ring(cr, cx, cy - r * 0.04, r * 0.66, std::fmax(1, r * 0.07), kCoinRim, 0.7);
    shapes::starPath(cr, cx, cy, r * 0.38, 0.48);
    fillWith(cr, kCoinRim);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.34, cy - r * 0.42);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, r * 0.28, r * 0.13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path outlives the restore, since Cairo does not keep it in the saved state. The unit
    // circle stays a tilted ellipse while the fill runs under the caller's transform.
    cairo_restore(cr);
    fillWith(cr, kText, 0.85);
}

// The body reaches from 0.35 h above cy to 0.65 h below it, and the shackle rises to about 0.77 w
// above cy. Callers placing the lock should allow for that: with w = 74 and cy = 130 it covers
// roughly y 73 to 168.
void UiArt::padlock(cairo_t* cr, double cx, double cy, double w) {
    const double h = w * 0.8;
    const Rgb steel = Rgb::hex(0xc7ccd8), gold = palette::kCoinFace;
    cairo_arc(cr, cx, cy - h * 0.5, w * 0.3, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, w * 0.14);
    shapes::setColour(cr, steel);
    cairo_stroke(cr);
    // The shackle's legs run down to cy - 0.3 h, slightly below the body's top edge at cy - 0.35
    // h, so the body painted afterwards hides their ends.
    cairo_move_to(cr, cx - w * 0.3, cy - h * 0.5);
    cairo_line_to(cr, cx - w * 0.3, cy - h * 0.3);
    cairo_move_to(cr, cx + w * 0.3, cy - h * 0.5);
    cairo_line_to(cr, cx + w * 0.3, cy - h * 0.3);
    cairo_stroke(cr);
    shapes::roundedRect(cr, cx - w / 2, cy - h * 0.35, w, h, w * 0.14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - h * 0.35, 0, cy + h * 0.65);
    cairo_pattern_add_color_stop_rgb(p, 0, gold.r, gold.g, gold.b);
    const Rgb deep = palette::kCoinRim;
    cairo_pattern_add_color_stop_rgb(p, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, p);
    // Preserving the path lets the outline below reuse the same rounded body without building it
    // again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, std::fmax(2, w * 0.04));
    shapes::setColour(cr, deep.darker(0.3));
    cairo_stroke(cr);
    shapes::disc(cr, cx, cy + h * 0.08, w * 0.1, palette::kTextOutline);
    cairo_move_to(cr, cx - w * 0.05, cy + h * 0.1);
    cairo_line_to(cr, cx - w * 0.07, cy + h * 0.38);
    cairo_line_to(cr, cx + w * 0.07, cy + h * 0.38);
    cairo_line_to(cr, cx + w * 0.05, cy + h * 0.1);
    cairo_close_path(cr);
    fillWith(cr, palette::kTextOutline);
}

void UiArt::ribbon(const std::string& file, const std::string& text, int w, int h, Rgb colour) {
    Canvas c{w, h};
    cairo_t* cr = c.cr();
    shapes::shadow(cr, w / 2.0, h * 0.86, w * 0.45, h * 0.12, 0.25);
    // The tails must precede the band: they reach in to 0.17 w while the band starts at 0.1 w, and
    // the overlap is what hides their inner edges.
    ribbonTail(cr, w, h, -1, colour);
    ribbonTail(cr, w, h, 1, colour);
    shapes::roundedRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.68, h * 0.08);
    shapes::fillVertical(cr, h * 0.1, colour.lighter(0.2), h * 0.78, colour);
    cairo_rectangle(cr, w * 0.1, h * 0.16, w * 0.8, h * 0.04);
    fillWith(cr, palette::kText, 0.35);
    cairo_rectangle(cr, w * 0.1, h * 0.7, w * 0.8, h * 0.03);
    fillWith(cr, colour.darker(0.3), 0.6);
    // The text starts at 0.46 h and shrinks in proportion if it is wider than 72 % of the banner,
    // which keeps it inside the band's 80 %. At 600 x 150 the size is 69 and the room 432; a text
    // measuring 540 would be drawn at 69 * 432 / 540 = 55.2. Shorter texts are not enlarged.
    double size = h * 0.46;
    const double room = w * 0.72;
    const double inked = letters_.width(cr, text, size, Lettering::Weight::Black);
    if (inked > room) size *= room / inked;
    // 0.44 h is the middle of the band, which spans 0.1 h to 0.78 h.
    letters_.centred(cr, text, w / 2.0, h * 0.44, size, Lettering::Weight::Black, palette::kText,
                     palette::kTextOutline, std::fmax(2, size * 0.07));
    out_.png(file, c);
}

void UiArt::coins() {
    // The radii leave a margin of 2 pixels here and 1.5 on the small coin, so the rim's soft edge
    // is not cut off.
    Canvas big{52, 52};
    coin(big.cr(), 26, 26, 24);
    out_.png("icon_coin.png", big);
    Canvas small{34, 34};
    coin(small.cr(), 17, 17, 15.5);
    out_.png("icon_coin_small.png", small);
}

void UiArt::timerPlate() {
    // The run's time is lettered from 28 % of the width on, so the clock stays left of that.
    Canvas c{112, 52};
    cairo_t* cr = c.cr();
    // A corner radius of 23 is half the height of 46, which turns the plate's ends into half
    // circles.
    shapes::roundedRect(cr, 2, 3, 108, 46, 23);
    fillWith(cr, palette::kCard);
    shapes::roundedRect(cr, 2, 3, 108, 46, 23);
    cairo_set_line_width(cr, 3);
    shapes::setColour(cr, palette::kCardEdge.darker(0.1));
    cairo_stroke(cr);
    // Clock and rim end near x = 29, short of the 31.4 that is 28 % of the width. Enlarging the
    // clock or moving it right would run it into the time.
    shapes::disc(cr, 17, 26, 11, palette::kSecondary);
    shapes::ring(cr, 17, 26, 11, 2, palette::kSecondary.darker(0.25));
    cairo_move_to(cr, 17, 19);
    cairo_line_to(cr, 17, 26);
    cairo_line_to(cr, 22, 29);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shapes::setColour(cr, palette::kText);
    cairo_stroke(cr);
    out_.png("icon_bg_coin.png", c);
}

void UiArt::checkMark() {
    Canvas c{80, 80};
    cairo_t* cr = c.cr();
    shapes::shadow(cr, 40, 43, 36, 35, 0.3);
    // The larger disc shows as a 4-pixel rim around the green one, so it has to be drawn first.
    shapes::disc(cr, 40, 40, 34, palette::kText);
    shapes::disc(cr, 40, 40, 30, palette::kGood);
    cairo_move_to(cr, 24, 41);
    cairo_line_to(cr, 35, 52);
    cairo_line_to(cr, 57, 29);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shapes::setColour(cr, palette::kText);
    cairo_stroke(cr);
    out_.png("check.png", c);
}

void UiArt::locks() {
    // The level tile's lock dims the whole 242-point picture; the hat tile's is shown at 70 %.
    Canvas level{242, 242};
    shapes::roundedRect(level.cr(), 0, 0, 242, 242, 18);
    fillWith(level.cr(), palette::kTextOutline, 0.5);
    padlock(level.cr(), 121, 130, 74);
    out_.png("lock.png", level);
    // The hat overlay is inset by 6 on all four sides, whereas the level overlay fills its canvas
    // to the edges.
    Canvas hat{302, 302};
    shapes::roundedRect(hat.cr(), 6, 6, 290, 290, 30);
    fillWith(hat.cr(), palette::kTextOutline, 0.55);
    padlock(hat.cr(), 151, 140, 92);
    out_.png("hat/hat_shop_lock.png", hat);
}

void UiArt::highlight() {
    // The canvas is the 242-point level picture plus 10 on all four sides. The inner rectangle
    // matches the level lock's size and corner radius, so the tint covers the picture while the
    // frame lies around it.
    Canvas c{262, 262};
    cairo_t* cr = c.cr();
    shapes::roundedRect(cr, 10, 10, 242, 242, 18);
    fillWith(cr, palette::kText, 0.16);
    shapes::roundedRect(cr, 6, 6, 250, 250, 22);
    cairo_set_line_width(cr, 10);
    shapes::setColour(cr, palette::kWindowLit, 0.45);
    cairo_stroke(cr);
    shapes::roundedRect(cr, 8, 8, 246, 246, 20);
    cairo_set_line_width(cr, 5);
    shapes::setColour(cr, palette::kText);
    cairo_stroke(cr);
    out_.png("level_select.png", c);
}

void UiArt::badge() {
    Canvas c{160, 160};
    cairo_t* cr = c.cr();
    const Rgb base = palette::kSecondary.darker(0.15);
    shapes::shadow(cr, 80, 84, 78, 76, 0.3);
    shapes::disc(cr, 80, 80, 74, palette::kText);
    shapes::disc(cr, 80, 80, 68, base);
    shapes::ring(cr, 80, 80, 58, 3, base.lighter(0.35), 0.8);
    cairo_save(cr);
    // A faint gloss: a unit circle stretched to 92 x 44, whose top at y = 22 meets the ring's
    // radius of 58.
    cairo_translate(cr, 80, 44);
    cairo_scale(cr, 46, 22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillWith(cr, palette::kText, 0.18);
    out_.png("win_circle.png", c);
}

// The card, its outline and the pale disc are common to the four power-ups; kind picks the picture
// on the disc. 0 is the coin, 1 the magnet, 2 the spring with an arrow, and any other value gives
// the plane, so a new kind needs its own case.
void UiArt::shopCard(const std::string& file, const std::string& caption, int kind) {
    Canvas c{kCardW, kCardH};
    cairo_t* cr = c.cr();
    shapes::shadow(cr, 90, 206, 84, 14, 0.3);
    shapes::roundedRect(cr, 6, 6, kCardW - 12, kCardH - 14, 22);
    shapes::fillVertical(cr, 6, palette::kCard, kCardH - 8, palette::kCard.darker(0.06));
    shapes::roundedRect(cr, 6, 6, kCardW - 12, kCardH - 14, 22);
    cairo_set_line_width(cr, 4);
    shapes::setColour(cr, palette::kCardEdge);
    cairo_stroke(cr);
    shapes::disc(cr, 90, 78, 56, palette::kSecondary.lighter(0.6));
    switch (kind) {
        case 0:
            coin(cr, 84, 76, 40);
            letters_.centred(cr, "x2", 122, 104, 34, Lettering::Weight::Black, palette::kText,
                             palette::kPrice, 3);
            break;
        case 1: magnet(cr, 90, 62); break;
        case 2:
            spring(cr, 90, 62, 118, 22);
            cairo_move_to(cr, 90, 24);
            cairo_line_to(cr, 112, 50);
            cairo_line_to(cr, 68, 50);
            cairo_close_path(cr);
            fillWith(cr, palette::kGood);
            break;
        default: {
            cairo_save(cr);
            // The plane fits 220 x 100, which at 0.6 is 132 x 60. Shifting by half of that centres
            // it on the disc at (90, 78); a new scale needs new offsets.
            cairo_translate(cr, 90 - 66, 78 - 30);
            TowerArt::plane(TowerArt::Pen(cr, false), 0.6);
            cairo_restore(cr);
            break;
        }
    }
    letters_.centred(cr, caption, 90, 148, 19, Lettering::Weight::Black, palette::kTextOutline,
                     palette::kText, 0);
    // The shop letters the price from the middle of the card at 20 % of its height; a coin
    // sits just left of it.
    coin(cr, 70, kCardH * 0.8, 13);
    out_.png(file, c);
}

void UiArt::launcherIcon() {
    Canvas c{kIconSide, kIconSide};
    drawIcon(c.cr());
    out_.png("ic_launcher.png", c);
}

void UiArt::drawIcon(cairo_t* cr) {
    shapes::roundedRect(cr, 4, 4, 184, 184, 40);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 4, 0, 188);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::kSkyTop.r, palette::kSkyTop.g,
                                     palette::kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, palette::kSkyMid.r, palette::kSkyMid.g,
                                     palette::kSkyMid.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, palette::kSkyHorizon.r, palette::kSkyHorizon.g,
                                     palette::kSkyHorizon.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_save(cr);
    // The fill used up the tile's outline, so it is built again as a clip. The tower and ground
    // run past the tile and would otherwise spill over its rounded corners.
    shapes::roundedRect(cr, 4, 4, 184, 184, 40);
    cairo_clip(cr);
    shapes::disc(cr, 146, 46, 16, Rgb::hex(0xfff1d6));
    cairo_rectangle(cr, 20, 70, 52, 130);
    fillWith(cr, palette::kSlate);
    cairo_rectangle(cr, 58, 70, 14, 130);
    fillWith(cr, palette::kSlate.darker(palette::kSideFaceDarker));
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 2; ++col) {
            cairo_rectangle(cr, 27 + col * 16, 82 + row * 18, 9, 11);
            // Lit windows follow a fixed pattern, so the icon comes out the same on each run: row
            // 0 lights column 0, row 1 none, row 2 column 1, row 3 column 0.
            fillWith(cr, (row + col) % 3 == 0 ? palette::kWindowLit : palette::kWindowDark);
        }
    }
    cairo_rectangle(cr, 0, 172, 192, 20);
    fillWith(cr, palette::kFarSkyline);
    // This lifts the clip, so the rope and figure are not trimmed to the tile.
    cairo_restore(cr);
    // The figure swings from the tower's corner on its rope.
    HeroArt::Pose pose;
    pose.lean = -20;
    pose.frontUpperArm = 200;
    pose.frontForearm = 215;
    pose.backArm = false;
    pose.frontThigh = 30;
    pose.frontShin = 5;
    pose.backThigh = -10;
    pose.backShin = -35;
    const double hipX = 134, hipY = 160, scale = 1.9;
    // The hand is worked out from the finished pose, so changes to the pose belong above this
    // line. The result is an unscaled offset from the hip with y pointing up, hence the minus
    // below. figure() must get the same pose, hip and scale, or the rope would miss the hand.
    const auto hand = HeroArt::hand(pose);
    cairo_move_to(cr, 70, 74);
    cairo_line_to(cr, hipX + hand.first * scale, hipY - hand.second * scale);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shapes::setColour(cr, palette::kRope);
    cairo_stroke(cr);
    // The figure is drawn after the rope so that it covers the rope's end.
    HeroArt::figure(cr, pose, 1, hipX, hipY, scale);
}

// The steps share no canvas and could run in another order, but an exception from one skips those
// after it. Both banner sizes are 4 to 1, so the proportional layout in ribbon() looks alike in
// each.
void UiArt::drawAll() {
    ribbon("p_title.png", "PAUSED", 600, 150, palette::kSecondary);
    ribbon("over_title.png", "GAME OVER", 600, 150, palette::kPrice);
    ribbon("win_title.png", "YOU WIN", 600, 150, palette::kPrimary);
    ribbon("shop_title.png", "SHOP", 440, 110, palette::kPrimary);
    ribbon("hat_shop_title.png", "HATS", 440, 110, palette::kSecondary);
    ribbon("assist_title.png", "ASSISTS", 440, 110, palette::kSecondary);
    coins();
    timerPlate();
    checkMark();
    locks();
    highlight();
    badge();
    shopCard("shop_coin_x2.png", "COINS X2", 0);
    shopCard("shop_magnet.png", "MAGNET", 1);
    shopCard("shop_rebound.png", "REBOUND", 2);
    shopCard("shop_plane.png", "PLANE", 3);
    launcherIcon();
}

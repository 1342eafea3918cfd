// SPDX-License-Identifier: MIT
#include "CityArt.h"

#include <cmath>
#include <string>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Lettering.h"
#include "Palette.h"
#include "Rng.h"
#include "Shapes.h"
#include "SkyArt.h"

namespace {

// Paints four kinds of image for each of twelve cities: the level tile, the sky behind the run,
// the landmark that slides over it and the name card. kCities joins two sky colours and a name to
// a landmark function, and drawAll() walks that table by level. The landmark functions work in the
// tile's 242-unit square with their feet at kGround, so tile() calls them as they are and
// runLandmark() calls the same ones under a scale. Random details come from Rng objects seeded
// with constants, the level or a block's position.
constexpr int kSize = 242;
constexpr double kGround = 214;  // where the landmarks stand
constexpr double kMid = kSize / 2.0;

struct City {
    Rgb skyTop, skyBottom;
    // Called for the tile, for measuring and for the run's image, so it must draw the same shapes
    // on each call; a random drawing has to seed its Rng inside the function.
    void (*landmark)(cairo_t*, Rgb ink);
    const char* name;  // as the game names the level (Common's level names, the level select)
};

// Colours whatever path has gathered since the last fill or stroke and then clears it. The
// drawings below rely on this: several boxes in a row followed by one fill() become a single
// silhouette.
void fill(cairo_t* cr, Rgb c, double alpha = 1.0) {
    shapes::setColour(cr, c, alpha);
    cairo_fill(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }

// With y down, the angles from pi to two pi pass over the top. The new sub-path stops Cairo from
// drawing a line to the arc from an earlier box. The scale shapes only the path: radius 32 and
// height 38 on a base at y 120 span y 82 to 120.
void dome(cairo_t* cr, double cx, double baseY, double r, double height) {
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, r, height);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The outer control points at 1.35 r make the sides bulge past the base before they close in to
// the tip, 2.2 r up: radius 22 on a base at y 110 puts the tip at 61.6.
void onion(cairo_t* cr, double cx, double baseY, double r) {
    cairo_move_to(cr, cx - r, baseY);
    cairo_curve_to(cr, cx - r * 1.35, baseY - r * 1.1, cx - r * 0.2, baseY - r * 1.4, cx,
                   baseY - r * 2.2);
    cairo_curve_to(cr, cx + r * 0.2, baseY - r * 1.4, cx + r * 1.35, baseY - r * 1.1, cx + r,
                   baseY);
    cairo_close_path(cr);
}

// Panes of 4 by 5 sit on a grid of 8 by 9, kept clear of the walls: a block 14 wide has room for
// one column, a block 26 wide for two. The building must be filled before this is called, since
// the first pane's fill would otherwise take the building's pending path too.
void windows(cairo_t* cr, double x, double y, double w, double h, int seed) {
    Rng rng(seed);
    for (double wy = y + 6; wy + 5 < y + h - 4; wy += 9) {
        for (double wx = x + 4; wx + 4 < x + w - 3; wx += 8) {
            if (!rng.chance(0.35)) continue;
            box(cr, wx, wy, 4, 5);
            fill(cr, palette::kWindowLit, 0.85);
        }
    }
}

void washington(cairo_t* cr, Rgb ink) {  // a domed capitol
    box(cr, 36, 170, 170, 44);
    box(cr, 92, 150, 58, 20);
    box(cr, 100, 118, 42, 34);
    dome(cr, kMid, 120, 32, 38);
    box(cr, kMid - 3, 70, 6, 14);
    fill(cr, ink);
    for (int i = 0; i < 9; ++i) {  // columns along the front
        box(cr, 48 + i * 17, 178, 5, 30);
        fill(cr, palette::kText, 0.28);
    }
    for (int i = 0; i < 6; ++i) {
        box(cr, 103 + i * 7, 124, 3, 24);
        fill(cr, palette::kText, 0.28);
    }
}

void tokyo(cairo_t* cr, Rgb) {  // a red and white lattice tower
    const Rgb red = Rgb::hex(0xe8553a);
    cairo_move_to(cr, 80, kGround);
    cairo_curve_to(cr, 108, 160, 114, 110, 116, 54);
    cairo_line_to(cr, 126, 54);
    cairo_curve_to(cr, 128, 110, 134, 160, 162, kGround);
    cairo_close_path(cr);
    fill(cr, red);
    cairo_move_to(cr, 98, kGround);  // the open arch at the foot
    cairo_curve_to(cr, 106, 186, 136, 186, 144, kGround);
    cairo_close_path(cr);
    fill(cr, palette::kText, 0.35);
    for (double y : {98.0, 150.0}) {  // observation decks in white
        const double half = y < 120 ? 12 : 22;
        box(cr, kMid - half, y, half * 2, 10);
        fill(cr, palette::kText);
    }
    for (double y = 64; y < 200; y += 14) {  // lattice bracing
        // The braces widen toward the foot, from a half width of 7.8 at y 64 to about 43 at y 190.
        // All of them gather in one path and are stroked together after the loop.
        const double half = 5 + (y - 54) * 0.28;
        cairo_move_to(cr, kMid - half, y);
        cairo_line_to(cr, kMid + half, y + 12);
        cairo_move_to(cr, kMid + half, y);
        cairo_line_to(cr, kMid - half, y + 12);
    }
    cairo_set_line_width(cr, 1.5);
    shapes::setColour(cr, red.darker(0.35));
    cairo_stroke(cr);
    box(cr, kMid - 1.5, 26, 3, 30);
    fill(cr, palette::kText);
}

void paris(cairo_t* cr, Rgb ink) {  // an iron tower
    cairo_move_to(cr, 70, kGround);
    cairo_curve_to(cr, 100, 170, 112, 110, 117, 40);
    cairo_line_to(cr, 125, 40);
    cairo_curve_to(cr, 130, 110, 142, 170, 172, kGround);
    // The outline turns in at the right foot and curves back under the tower to the left one, so
    // the arch is left out of the fill and the sky shows between the legs.
    cairo_line_to(cr, 148, kGround);
    cairo_curve_to(cr, 140, 182, 102, 182, 94, kGround);
    cairo_close_path(cr);
    fill(cr, ink);
    box(cr, 98, 168, 46, 7);
    box(cr, 108, 124, 26, 5);
    box(cr, kMid - 1.5, 22, 3, 20);
    fill(cr, ink);
    for (double y = 50; y < 165; y += 12) {
        const double half = 4 + (y - 40) * 0.18;
        cairo_move_to(cr, kMid - half, y);
        cairo_line_to(cr, kMid + half, y + 10);
        cairo_move_to(cr, kMid + half, y);
        cairo_line_to(cr, kMid - half, y + 10);
    }
    cairo_set_line_width(cr, 1.2);
    shapes::setColour(cr, palette::kText, 0.3);
    cairo_stroke(cr);
}

void london(cairo_t* cr, Rgb ink) {  // a clock tower beside the river's hall
    box(cr, 20, 176, 82, 38);
    box(cr, 20, 166, 8, 12);
    box(cr, 50, 166, 8, 12);
    box(cr, 78, 166, 8, 12);
    box(cr, 104, 82, 38, 132);
    box(cr, 100, 74, 46, 12);
    cairo_move_to(cr, 100, 74);
    cairo_line_to(cr, kMid + 2, 30);
    cairo_line_to(cr, 146, 74);
    cairo_close_path(cr);
    box(cr, 170, 150, 50, 64);
    fill(cr, ink);
    // The middle of the tower box, which runs from x 104 to 142, is 123, or kMid + 2; the roof's
    // tip, the clock face and the hands' pivot all use it.
    shapes::disc(cr, kMid + 2, 100, 14, Rgb::hex(0xfff1d6));
    cairo_move_to(cr, kMid + 2, 100);
    cairo_line_to(cr, kMid + 2, 90);
    cairo_move_to(cr, kMid + 2, 100);
    cairo_line_to(cr, kMid + 9, 103);
    cairo_set_line_width(cr, 2);
    shapes::setColour(cr, ink);
    cairo_stroke(cr);
    windows(cr, 106, 122, 34, 88, 4);
    windows(cr, 170, 154, 50, 58, 44);
}

void moscow(cairo_t* cr, Rgb ink) {  // onion domes in colour
    const Rgb colours[] = {palette::kFinishRed, palette::kTeal.lighter(0.2), palette::kCoinFace,
                           palette::kSecondary, palette::kGood};
    const double xs[] = {kMid, 76, 166, 48, 194};
    const double tops[] = {110, 140, 140, 164, 164};
    const double rs[] = {22, 16, 16, 12, 12};
    // Entry i of the four arrays describes one tower. Counting down paints the small outer towers
    // first and the large central one last, so it stands in front.
    for (int i = 4; i >= 0; --i) {
        box(cr, xs[i] - rs[i] * 0.8, tops[i], rs[i] * 1.6, kGround - tops[i]);
        fill(cr, ink);
        onion(cr, xs[i], tops[i], rs[i]);
        fill(cr, colours[i]);
        for (int s = -1; s <= 1; ++s) {  // stripes on each dome
            // The stripes start half a radius apart at the base and draw in to 0.12 of a radius
            // near the tip, which follows the dome's narrowing shape.
            cairo_move_to(cr, xs[i] + s * rs[i] * 0.5, tops[i]);
            cairo_line_to(cr, xs[i] + s * rs[i] * 0.12, tops[i] - rs[i] * 2.0);
        }
        cairo_set_line_width(cr, 2);
        shapes::setColour(cr, palette::kText, 0.45);
        cairo_stroke(cr);
        box(cr, xs[i] - 1, tops[i] - rs[i] * 2.2 - 10, 2, 10);
        fill(cr, palette::kCoinFace);
    }
    box(cr, 30, 196, 182, 18);
    fill(cr, ink);
}

void saoPaulo(cairo_t* cr, Rgb ink) {  // a dense skyline
    Rng rng(6);
    double x = 8;
    while (x < 234) {
        const double w = rng.range(14, 26);
        // Height falls off with distance from the middle: a draw of 100 stays 100 at kMid but
        // becomes about 62 at x 8. The loop takes its random draws in a fixed order, so an added
        // or removed draw changes the blocks that follow.
        const double h = rng.range(60, 150) * (1 - std::fabs(x - kMid) / 300);
        box(cr, x, kGround - h, w, h);
        fill(cr, ink.mix(palette::kFarSkyline, rng.next() * 0.5));
        windows(cr, x, kGround - h, w, h, int(x));
        if (rng.chance(0.3)) {
            box(cr, x + w / 2 - 1, kGround - h - 12, 2, 12);
            fill(cr, ink);
        }
        // The last block starts before 234 but may run past the tile's 242 units; tile() clips it,
        // and runLandmark() fits its canvas to the ink.
        x += w + 1;
    }
}

void mexico(cairo_t* cr, Rgb ink) {  // a stepped pyramid with its stair and temple
    for (int i = 0; i < 6; ++i) {
        const double half = 100 - i * 14, h = 18;
        // Half widths go from 100 down to 30 in steps of 14, and six steps of 18 put the top at
        // kGround - 108, where the stair ends. The extra unit of height overlaps the step below,
        // so no seam opens when the drawing is scaled.
        box(cr, kMid - half, kGround - (i + 1) * h, half * 2, h + 1);
        fill(cr, ink.mix(palette::kBrick, 0.15 * (i % 2)));
    }
    box(cr, kMid - 20, kGround - 132, 40, 26);
    fill(cr, ink);
    box(cr, kMid - 8, kGround - 124, 16, 18);
    fill(cr, palette::kWindowLit, 0.8);
    cairo_move_to(cr, kMid - 16, kGround);
    cairo_line_to(cr, kMid - 10, kGround - 108);
    cairo_line_to(cr, kMid + 10, kGround - 108);
    cairo_line_to(cr, kMid + 16, kGround);
    cairo_close_path(cr);
    fill(cr, palette::kText, 0.25);
}

void newYork(cairo_t* cr, Rgb ink) {  // a stepped skyscraper with its spire
    box(cr, 18, 150, 40, 64);
    box(cr, 186, 138, 40, 76);
    // Each tier reaches two units into the one below it (86 + 26 = 112 against a top of 110), and
    // one fill joins them without gaps.
    box(cr, 90, 110, 62, 104);
    box(cr, 98, 86, 46, 26);
    box(cr, 106, 66, 30, 22);
    box(cr, 113, 50, 16, 18);
    cairo_move_to(cr, 116, 50);
    cairo_line_to(cr, kMid, 16);
    cairo_line_to(cr, 126, 50);
    cairo_close_path(cr);
    fill(cr, ink);
    windows(cr, 92, 114, 58, 96, 8);
    windows(cr, 100, 88, 42, 22, 18);
    windows(cr, 18, 152, 40, 60, 28);
    windows(cr, 186, 140, 40, 72, 38);
}

void shanghai(cairo_t* cr, Rgb ink) {  // a tower strung with spheres
    const Rgb pink = Rgb::hex(0xe0588a);
    box(cr, 30, 150, 30, 64);
    box(cr, 186, 130, 30, 84);
    fill(cr, ink.mix(palette::kFarSkyline, 0.4));
    for (int side : {-1, 1}) {  // the legs
        cairo_move_to(cr, kMid + side * 40, kGround);
        cairo_line_to(cr, kMid + side * 4, 150);
    }
    cairo_set_line_width(cr, 7);
    shapes::setColour(cr, ink);
    cairo_stroke(cr);
    box(cr, kMid - 5, 56, 10, 150);
    fill(cr, ink);
    // The spheres come after the shaft so that they cover it and look threaded on it.
    shapes::disc(cr, kMid, 154, 25, pink);
    shapes::disc(cr, kMid, 88, 17, pink);
    shapes::disc(cr, kMid, 54, 8, pink);
    for (double y : {154.0, 88.0}) {
        cairo_save(cr);
        cairo_translate(cr, kMid - 6, y - 8);
        cairo_scale(cr, 6, 4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fill(cr, palette::kText, 0.5);
    }
    box(cr, kMid - 1.5, 18, 3, 30);
    fill(cr, ink);
}

void istanbul(cairo_t* cr, Rgb ink) {  // domes with minarets
    box(cr, 54, 168, 134, 46);
    dome(cr, kMid, 140, 40, 34);
    box(cr, 81, 140, 80, 30);
    dome(cr, 82, 168, 22, 18);
    dome(cr, 160, 168, 22, 18);
    fill(cr, ink);
    for (double x : {30.0, 212.0}) {
        box(cr, x - 4, 70, 8, 144);
        box(cr, x - 6, 110, 12, 5);
        cairo_move_to(cr, x - 4, 70);
        cairo_line_to(cr, x, 44);
        cairo_line_to(cr, x + 4, 70);
        cairo_close_path(cr);
        fill(cr, ink);
    }
    for (int i = 0; i < 5; ++i) {
        // A half dome of radius 4 on a box 8 wide makes one round-topped window. Both parts share
        // one fill, so the translucent colour is laid down once.
        dome(cr, 92 + i * 14, 196, 4, 12);
        box(cr, 88 + i * 14, 196, 8, 12);
        fill(cr, palette::kWindowLit, 0.7);
    }
}

void palm(cairo_t* cr, double x, double height, Rgb ink) {
    cairo_move_to(cr, x, kGround);
    cairo_curve_to(cr, x + 4, kGround - height * 0.5, x + 8, kGround - height * 0.8, x + 6,
                   kGround - height);
    cairo_set_line_width(cr, 4);
    shapes::setColour(cr, ink);
    cairo_stroke(cr);
    const double tx = x + 6, ty = kGround - height;
    for (int i = 0; i < 6; ++i) {
        // The angles run from 9 to 171 degrees, so the frond tips spread from about 26 units right
        // of the crown to 26 left. Only the cosine is used: each tip hangs 8 units below the
        // crown.
        const double a = M_PI * (0.05 + i * 0.18);
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * 14, ty - 8, tx + std::cos(a) * 22, ty - 2,
                       tx + std::cos(a) * 26, ty + 8);
    }
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void losAngeles(cairo_t* cr, Rgb ink) {  // palms in front of the hills
    cairo_move_to(cr, 0, 170);
    cairo_curve_to(cr, 40, 120, 90, 130, 120, 150);
    cairo_curve_to(cr, 150, 110, 210, 110, 242, 150);
    cairo_line_to(cr, 242, kGround);
    cairo_line_to(cr, 0, kGround);
    cairo_close_path(cr);
    fill(cr, ink.mix(palette::kFarSkyline, 0.5), 0.75);
    for (int i = 0; i < 5; ++i) {  // a row of white letters on the hillside
        box(cr, 140 + i * 11, 132 + i * 1.5, 7, 10);
        fill(cr, palette::kText, 0.9);
    }
    palm(cr, 40, 120, ink);
    palm(cr, 84, 96, ink);
    palm(cr, 196, 110, ink);
}

void karachi(cairo_t* cr, Rgb ink) {  // a white domed mausoleum on its terrace
    const Rgb white = Rgb::hex(0xf7f4ee), shade = Rgb::hex(0xd8d2c8);
    box(cr, 30, 196, 182, 18);
    fill(cr, ink);
    box(cr, 66, 128, 110, 70);
    fill(cr, white);
    // A darker strip over the right-hand 26 units gives the wall a side in shade. It is painted
    // before the dome and the arches, which go over the wall.
    box(cr, 150, 128, 26, 70);
    fill(cr, shade);
    dome(cr, kMid, 130, 44, 48);
    fill(cr, white);
    for (int i = 0; i < 3; ++i) {  // pointed arches on the front
        const double x = 78 + i * 30;
        cairo_move_to(cr, x, 198);
        cairo_line_to(cr, x, 160);
        cairo_curve_to(cr, x, 150, x + 9, 146, x + 9, 142);
        cairo_curve_to(cr, x + 9, 146, x + 18, 150, x + 18, 160);
        cairo_line_to(cr, x + 18, 198);
        cairo_close_path(cr);
        fill(cr, palette::kSecondary.darker(0.35), 0.8);
    }
    box(cr, kMid - 1.5, 68, 3, 16);
    fill(cr, shade);
}

// An entry's position is its level less one, and the level goes into the file names, so moving an
// entry gives its pictures to another level.
const City kCities[12] = {
    {Rgb::hex(0x6f8fd6), Rgb::hex(0xf8c59a), washington, "WASHINGTON DC"},
    {Rgb::hex(0xe58aa8), Rgb::hex(0xffe1cc), tokyo, "TOKYO"},
    {Rgb::hex(0x9a8ad0), Rgb::hex(0xf9d4b6), paris, "PARIS"},
    {Rgb::hex(0x8aa2bf), Rgb::hex(0xdfe7ef), london, "LONDON"},
    {Rgb::hex(0x79b6cc), Rgb::hex(0xeef6f8), moscow, "MOSCOW"},
    {Rgb::hex(0x6fbfae), Rgb::hex(0xf6e3a6), saoPaulo, "SAO PAULO"},
    {Rgb::hex(0xf0976a), Rgb::hex(0xffebb0), mexico, "MEXICO"},
    {Rgb::hex(0x7286c8), Rgb::hex(0xf7b98f), newYork, "NEW YORK"},
    {Rgb::hex(0xb47ac0), Rgb::hex(0xffbfa8), shanghai, "SHANGHAI"},
    {Rgb::hex(0x6cc0d0), Rgb::hex(0xffe2b4), istanbul, "ISTANBULL"},
    {Rgb::hex(0xf09aa4), Rgb::hex(0xffeab8), losAngeles, "LOS ANGELES"},
    {Rgb::hex(0x7cc6c0), Rgb::hex(0xfff3d6), karachi, "KARACHI"},
};

// The landmark's colour: the city's sky sunk toward the game's far skyline.
Rgb inkOf(const City& city) { return city.skyTop.mix(palette::kFarSkyline, 0.78); }

void tile(cairo_t* cr, const City& city) {
    shapes::roundedRect(cr, 0, 0, kSize, kSize, 18);
    // Trims the corners, which stay transparent, and anything a landmark draws beyond the tile.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    shapes::fillVertical(cr, 0, city.skyTop, kGround, city.skyBottom);
    shapes::glow(cr, 190, 120, 60, palette::kText, 0.5);
    shapes::disc(cr, 190, 120, 16, palette::kText, 0.8);
    // A soft far skyline in the sky's own hue ties each city to the game's dusk city.
    Rng rng(1);
    // The seed is the same for each tile, so the far blocks have one outline throughout and only
    // their colour changes with the city. Each block is 17 wide in a step of 18, leaving a thin
    // gap.
    for (double x = 0; x < kSize; x += 18) {
        const double h = rng.range(20, 54);
        box(cr, x, kGround - h, 17, h);
        fill(cr, city.skyTop.darker(0.12), 0.45);
    }
    const Rgb ink = inkOf(city);
    city.landmark(cr, ink);
    // Painted after the landmark so that the ground covers whatever dips below kGround.
    box(cr, 0, kGround, kSize, kSize - kGround);
    fill(cr, ink.darker(0.25));
    cairo_reset_clip(cr);
    shapes::roundedRect(cr, 1.5, 1.5, kSize - 3, kSize - 3, 17);
    cairo_set_line_width(cr, 3);
    shapes::setColour(cr, palette::kText, 0.8);
    cairo_stroke(cr);
}

// The run's sky for the city, in place of the plain one: the game's dusk with the city's own
// hue glowing low where its landmark stands, a low row of far blocks in that hue and the
// ground. Window-sized, so drawing it costs what the plain sky costs.
void runSky(cairo_t* cr, const City& city, int level) {
    const double w = CityArt::kSkyWidth, h = CityArt::kSkyHeight, ground = h - CityArt::kGroundUp;
    SkyArt::paintSky(cr, w, h);
    SkyArt::paintStars(cr, w, 70 + level);
    shapes::glow(cr, 0.5 * w, ground - 150, 520, city.skyBottom, 0.42);
    shapes::glow(cr, 0.5 * w, ground - 120, 300, city.skyTop.lighter(0.3), 0.3);
    SkyArt::paintMoon(cr, 0.14 * w, h - 430);
    // Seeded by level, so here, unlike on the tiles, the row of blocks has its own outline for
    // each city.
    Rng rng(level);
    for (double x = 0; x < w; x += 30) {
        const double bh = rng.range(26, 80);
        // The added kGroundUp carries each block down to the bottom of the image; the ground,
        // painted afterwards, hides that part, and no sky shows along the join.
        box(cr, x, ground - bh, 29, bh + CityArt::kGroundUp);
        fill(cr, city.skyTop.darker(0.2).mix(palette::kFarSkyline, 0.5), 0.5);
    }
    box(cr, 0, ground, w, h - ground);
    fill(cr, inkOf(city).darker(0.25));
}

// The landmark alone, the tile's very drawing scaled up, in the city's colours under the
// warm haze of distance, opaque, on a canvas cut to its ink: it slides over the sky.
void runLandmark(AssetWriter& out, const City& city, int level) {
    constexpr double kScale = CityArt::kLandmarkScale;
    auto draw = [&](cairo_t* cr) {
        // The landmark needs a group of its own because the haze is painted ATOP, which colours
        // only pixels that are already there and keeps their alpha. Straight on a canvas with a
        // background, it would tint that as well. Popping the group also brings back the earlier
        // matrix and operator.
        cairo_push_group(cr);
        cairo_scale(cr, kScale, kScale);
        city.landmark(cr, inkOf(city));
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        shapes::setColour(cr, SkyArt::skyAt(200), 0.3);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
    // The ink of the bare drawing (the haze paints only over it, but a recording counts a
    // paint as endless).
    cairo_surface_t* ink = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* probe = cairo_create(ink);
    cairo_scale(probe, kScale, kScale);
    city.landmark(probe, inkOf(city));
    cairo_destroy(probe);
    double x0 = 0, y0 = 0, iw = 0, ih = 0;
    // The scale was set on the probe's context, so these extents are already in pixels of the
    // final image.
    cairo_recording_surface_ink_extents(ink, &x0, &y0, &iw, &ih);
    cairo_surface_destroy(ink);
    // The canvas ends at the ground line, the landmark's foot.
    const double left = std::floor(x0), top = std::floor(y0);
    // Left, top and right are rounded outward to keep edge pixels: ink from x 40.3 to 200.6 gives
    // 40 to 201, a width of 161. The bottom is the scaled ground line whatever the ink does, so
    // each landmark's foot lies on its image's lower edge.
    const double right = std::ceil(x0 + iw), bottom = kGround * kScale;
    Canvas c{int(right - left), int(bottom - top)};
    // Set before draw() applies its scale, so the shift is in pixels and brings the measured
    // corner to the canvas origin.
    cairo_translate(c.cr(), -left, -top);
    draw(c.cr());
    out.png("city/landmark_" + std::to_string(level) + ".png", c);
}

// The city's name as the run shows it over its first seconds: the game's black letters in white
// with the dark outline, on a canvas just big enough (the less it covers, the less it costs).
void nameCard(AssetWriter& out, const Lettering& letters, const City& city, int level) {
    // Within this function kSize is the lettering's size and hides the tile's 242.
    constexpr double kSize = CityArt::kNameSize, kOutline = 4;
    // One lambda both measures and draws, so the canvas cannot disagree with the text through a
    // differing size, weight or outline.
    auto letter = [&](cairo_t* cr, double cx, double cy) {
        letters.centred(cr, city.name, cx, cy, kSize, Lettering::Weight::Black, palette::kText,
                        palette::kTextOutline, kOutline);
    };
    // The canvas is the lettering's ink and a pixel round it: every pixel of it is drawn.
    cairo_surface_t* ink = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* probe = cairo_create(ink);
    letter(probe, 0, 0);
    cairo_destroy(probe);
    double x0 = 0, y0 = 0, iw = 0, ih = 0;
    cairo_recording_surface_ink_extents(ink, &x0, &y0, &iw, &ih);
    cairo_surface_destroy(ink);
    // Rounding up and adding 2 leaves room for a pixel on either side: ink of 310.4 by 52.7 gets a
    // canvas of 313 by 55.
    const int w = int(std::ceil(iw)) + 2, h = int(std::ceil(ih)) + 2;
    Canvas c{w, h};
    // The probe centred the text on the origin, so x0 and y0 are normally negative. With x0 at
    // -155.2 the centre moves to 156.2, which puts the ink's left edge at 1.
    letter(c.cr(), 1 - x0, 1 - y0);
    out.png("city/name_" + std::to_string(level) + ".png", c);
}

}  // namespace

void CityArt::drawAll() {
    for (int level = 1; level <= 12; ++level) {
        Canvas c{kSize, kSize};
        tile(c.cr(), kCities[level - 1]);
        out_.png("level_" + std::to_string(level) + ".png", c);
    }
    for (int level = 1; level <= 12; ++level) {
        Canvas c{kSkyWidth, kSkyHeight};
        runSky(c.cr(), kCities[level - 1], level);
        // The sky is a full backdrop and needs no alpha, which JPEG cannot hold; the landmark and
        // the name are laid over it, so they are written as PNG.
        out_.jpeg("city/sky_" + std::to_string(level) + ".jpg", c);
        runLandmark(out_, kCities[level - 1], level);
        nameCard(out_, letters_, kCities[level - 1], level);
    }
}

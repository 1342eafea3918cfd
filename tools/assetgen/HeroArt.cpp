// SPDX-License-Identifier: MIT
#include "HeroArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Palette.h"
#include "Shapes.h"

namespace {

// Draws the figure and its hats, and writes three groups of images for each hat: loose ragdoll
// parts, ten walking frames and a tile. A pose's angles become joint positions measured from the
// hip with y up; the figure is then drawn twice, first as a wider rim and then as the dark fill,
// so the rim shows only round the whole outline. Heads and hats work with y down in units of the
// head's radius, so the axis is flipped between body and head. The ragdoll parts do not use poses
// but a fixed table of capsules, drawn in the same two steps.
constexpr double kDeg = M_PI / 180;
constexpr double kTorsoThickness = 7;
constexpr double kLimbThickness = 4;
constexpr double kHandRadius = 3.2;
constexpr double kHeadRadius = 6;
constexpr Rgb kBackLimb = Rgb::hex(0x30333d);  // the far arm and leg, a shade lighter

// ---- hats, in head radii, origin at the head's centre, y down, facing right ----

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The path is built under the scale but stroked after the restore, so a rim has even width all
    // round instead of being stretched with the ellipse. The restore brings back the matrix, not
    // the path, which stays for the caller.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Lets one hat routine serve both passes: the routine builds a path, and the painter either
// strokes it as rim or fills it. Each call uses up the current path, so shapes meant to share a
// colour can be gathered before one call. The rim width is in head radii, like the hat's
// coordinates.
struct HatPainter {
    cairo_t* cr;
    bool rim;
    double rimWidth;

    void paint(Rgb c) const {
        if (rim) {
            cairo_set_line_width(cr, rimWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            shapes::setColour(cr, palette::kRim);
            cairo_stroke(cr);
        } else {
            shapes::setColour(cr, c);
            cairo_fill(cr);
        }
    }
    // Details inside the silhouette: never part of the rim.
    void detail(Rgb c) const {
        if (rim) {
            // The path must be dropped here, or it would still be pending and be stroked along
            // with the next shape.
            cairo_new_path(cr);
        } else {
            shapes::setColour(cr, c);
            cairo_fill(cr);
        }
    }
};

void redCap(const HatPainter& p) {
    cairo_t* cr = p.cr;
    const Rgb red = palette::kFinishRed;
    ellipse(cr, 0.95, -0.22, 0.78, 0.2);
    p.paint(red.darker(0.25));
    cairo_new_sub_path(cr);
    // With y down, the angles from pi to 2 pi run over the top, so this is the upper half of a
    // circle. Its radius of 1.06 lets it overlap the head, whose radius is 1.
    cairo_arc(cr, 0, -0.12, 1.06, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    p.paint(red);
    ellipse(cr, -0.2, -0.72, 0.35, 0.16);
    p.detail(red.lighter(0.35));
    ellipse(cr, 0, -1.2, 0.17, 0.12);
    p.paint(red.darker(0.15));
}

void topHat(const HatPainter& p) {
    cairo_t* cr = p.cr;
    const Rgb black = Rgb::hex(0x1d1c24);
    shapes::roundedRect(cr, -0.78, -2.35, 1.56, 1.6, 0.12);
    p.paint(black);
    // Painted after the tall part so that the brim covers its lower edge; the band comes later
    // still and lies over both.
    ellipse(cr, 0, -0.8, 1.38, 0.24);
    p.paint(black);
    cairo_rectangle(cr, -0.78, -1.15, 1.56, 0.3);
    p.detail(palette::kFinishRed);
    cairo_rectangle(cr, -0.62, -2.2, 0.22, 1.0);
    p.detail(black.lighter(0.22));
}

void cowboyHat(const HatPainter& p) {
    cairo_t* cr = p.cr;
    const Rgb brown = Rgb::hex(0x8b5a2b);
    cairo_move_to(cr, -0.86, -0.8);
    cairo_curve_to(cr, -0.9, -1.5, -0.8, -1.85, -0.45, -1.85);
    cairo_curve_to(cr, -0.2, -1.85, -0.15, -1.6, 0, -1.6);
    cairo_curve_to(cr, 0.15, -1.6, 0.2, -1.85, 0.45, -1.85);
    cairo_curve_to(cr, 0.8, -1.85, 0.9, -1.5, 0.86, -0.8);
    cairo_close_path(cr);
    p.paint(brown);
    cairo_move_to(cr, -1.9, -1.1);
    // Both curves share their end points, so the brim narrows to a point at each side. In the
    // middle they pass y = -0.725 and y = -0.5375, which makes it about 0.19 radii thick there.
    cairo_curve_to(cr, -1.6, -0.6, 1.6, -0.6, 1.9, -1.1);
    cairo_curve_to(cr, 1.6, -0.35, -1.6, -0.35, -1.9, -1.1);
    cairo_close_path(cr);
    p.paint(brown.darker(0.15));
    cairo_rectangle(cr, -0.86, -1.08, 1.72, 0.22);
    p.detail(brown.darker(0.5));
}

void crown(const HatPainter& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -0.95, -0.78);
    cairo_line_to(cr, -0.95, -2.0);
    cairo_line_to(cr, -0.48, -1.5);
    cairo_line_to(cr, 0, -2.2);
    cairo_line_to(cr, 0.48, -1.5);
    cairo_line_to(cr, 0.95, -2.0);
    cairo_line_to(cr, 0.95, -0.78);
    cairo_close_path(cr);
    p.paint(palette::kCoinFace);
    cairo_rectangle(cr, -0.95, -1.12, 1.9, 0.34);
    p.detail(palette::kCoinRim);
    ellipse(cr, 0, -0.95, 0.14, 0.14);
    p.detail(palette::kFinishRed);
    ellipse(cr, -0.55, -0.95, 0.11, 0.11);
    ellipse(cr, 0.55, -0.95, 0.11, 0.11);
    p.detail(palette::kSecondary);
    for (double x : {-0.95, 0.0, 0.95}) {
        // The middle spike is taller than the outer two, so its ball sits higher. These balls
        // stick out of the outline and are therefore painted with a rim, unlike the jewels on the
        // band.
        ellipse(cr, x, x == 0 ? -2.2 : -2.0, 0.14, 0.14);
        p.paint(palette::kCoinFace.lighter(0.3));
    }
}

void hornedHelmet(const HatPainter& p) {
    cairo_t* cr = p.cr;
    const Rgb metal = Rgb::hex(0xa9b0c2), horn = Rgb::hex(0xf2e6d0);
    // The sign mirrors one horn to the other side. Both come before the dome, which covers their
    // roots.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 0.75, -0.55);
        cairo_curve_to(cr, side * 1.45, -0.6, side * 1.75, -1.1, side * 1.6, -1.95);
        cairo_curve_to(cr, side * 1.35, -1.4, side * 1.1, -1.15, side * 0.72, -1.05);
        cairo_close_path(cr);
        p.paint(horn);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.1, 1.12, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    p.paint(metal);
    cairo_rectangle(cr, -1.14, -0.36, 2.28, 0.28);
    p.paint(metal.darker(0.3));
    cairo_rectangle(cr, -0.09, -1.2, 0.18, 0.9);
    p.detail(metal.darker(0.2));
    ellipse(cr, -0.45, -0.75, 0.28, 0.14);
    p.detail(metal.lighter(0.5));
}

// ---- the figure ----

struct Vec {
    double x, y;
};
// Angles start from straight down and grow towards positive x, with y up: from the origin, 0
// degrees and length 14 gives (0, -14), 90 degrees gives (14, 0), and 180 degrees points straight
// up.
Vec along(Vec from, double degrees, double length) {
    return {from.x + std::sin(degrees * kDeg) * length, from.y - std::cos(degrees * kDeg) * length};
}

struct Skeleton {
    Vec hip, shoulder, headCentre;
    Vec frontKnee, frontAnkle, frontToe, frontHeel;
    Vec backKnee, backAnkle, backToe, backHeel;
    Vec frontElbow, frontHand, backElbow, backHand;
};

// Joints are worked out from the hip outward, since each needs the one before it. Angles are
// absolute, not relative to the parent bone: turning a thigh moves the knee and ankle but does not
// turn the shin. Feet stay level at any shin angle, from 2 behind the ankle to 5 ahead.
Skeleton skeleton(const HeroArt::Pose& p) {
    Skeleton s;
    s.hip = {0, 0};
    s.shoulder = along(s.hip, 180 + p.lean, 18);
    s.headCentre = along(s.shoulder, 180 + p.lean, 10.5);
    s.frontKnee = along(s.hip, p.frontThigh, 14);
    s.frontAnkle = along(s.frontKnee, p.frontShin, 14);
    s.frontHeel = {s.frontAnkle.x - 2, s.frontAnkle.y};
    s.frontToe = {s.frontAnkle.x + 5, s.frontAnkle.y};
    s.backKnee = along(s.hip, p.backThigh, 14);
    s.backAnkle = along(s.backKnee, p.backShin, 14);
    s.backHeel = {s.backAnkle.x - 2, s.backAnkle.y};
    s.backToe = {s.backAnkle.x + 5, s.backAnkle.y};
    s.frontElbow = along(s.shoulder, p.frontUpperArm, 10);
    s.frontHand = along(s.frontElbow, p.frontForearm, 11);
    s.backElbow = along(s.shoulder, p.backUpperArm, 10);
    s.backHand = along(s.backElbow, p.backForearm, 11);
    return s;
}

void polyline(cairo_t* cr, std::initializer_list<Vec> points, double width, Rgb c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    bool first = true;
    for (Vec v : points) {
        if (first)
            cairo_move_to(cr, v.x, v.y);
        else
            cairo_line_to(cr, v.x, v.y);
        first = false;
    }
    shapes::setColour(cr, c);
    cairo_stroke(cr);
}

// Draws the limbs, either as the white rim (wider) or as the dark fill.
void limbs(cairo_t* cr, const Skeleton& s, const HeroArt::Pose& pose, double extra, bool rim) {
    const Rgb front = rim ? palette::kRim : palette::kLimb;
    const Rgb back = rim ? palette::kRim : kBackLimb;
    const double limb = kLimbThickness + extra;
    // Far limbs go first so that the torso and the near leg cover them. The near arm is left out
    // because it has to be drawn after the head.
    if (pose.backArm) polyline(cr, {s.shoulder, s.backElbow, s.backHand}, limb, back);
    polyline(cr, {s.hip, s.backKnee, s.backAnkle}, limb, back);
    polyline(cr, {s.backHeel, s.backToe}, limb, back);
    polyline(cr, {s.hip, s.shoulder}, kTorsoThickness + extra, front);
    polyline(cr, {s.hip, s.frontKnee, s.frontAnkle}, limb, front);
    polyline(cr, {s.frontHeel, s.frontToe}, limb, front);
}

void arm(cairo_t* cr, const Skeleton& s, double extra, Rgb c) {
    polyline(cr, {s.shoulder, s.frontElbow, s.frontHand}, kLimbThickness + extra, c);
    // The extra is a whole line width, half on each side, so the hand's radius grows by only half
    // of it to give a rim of equal width.
    shapes::disc(cr, s.frontHand.x, s.frontHand.y, kHandRadius + extra / 2, c);
}

}  // namespace

// Expects the origin at the head's centre and a scale of one head radius. Any number outside 1 to
// 4 gets the horned helmet.
void HeroArt::hat(cairo_t* cr, int n, bool rim, double rimWidth) {
    const HatPainter p{cr, rim, rimWidth};
    switch (n) {
        case 1: redCap(p); break;
        case 2: topHat(p); break;
        case 3: cowboyHat(p); break;
        case 4: crown(p); break;
        default: hornedHelmet(p); break;
    }
}

void HeroArt::head(cairo_t* cr, int n, double cx, double cy, double r, double rimPx) {
    headPass(cr, n, cx, cy, r, rimPx, true);
    headPass(cr, n, cx, cy, r, rimPx, false);
}

void HeroArt::headPass(cairo_t* cr, int n, double cx, double cy, double r, double rimPx,
                       bool rimPass) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    if (rimPass) {
        // Dividing by r cancels the scale set above. With r = 52 and a rim of 5, the stroke is 10
        // / 52 = 0.19 radii, or 10 units wide, and 5 of them remain visible outside the fill.
        const double rim = 2 * rimPx / r;  // a stroke straddles the edge: half of it shows
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_set_line_width(cr, rim);
        shapes::setColour(cr, palette::kRim);
        cairo_stroke(cr);
        hat(cr, n, true, rim);
    } else {
        shapes::disc(cr, 0, 0, 1, palette::kLimb);
        shapes::disc(cr, 0.48, -0.12, 0.17, palette::kRim);  // an eye: the figure looks ahead
        hat(cr, n, false, 0);
    }
    cairo_restore(cr);
}

// The point (x, y) is where the hip lands. Rim widths are divided by the scale so that the rim
// comes out equally wide at any size.
void HeroArt::figure(cairo_t* cr, const Pose& pose, int n, double x, double y, double scale) {
    const Skeleton s = skeleton(pose);
    const double rim = 2 * palette::kRimWidth / scale;
    const double rimPx = palette::kRimWidth / scale;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // One white rim under the whole silhouette, so joints show no seams.
    cairo_save(cr);
    cairo_scale(cr, 1, -1);  // the skeleton is y-up
    limbs(cr, s, pose, rim, true);
    arm(cr, s, rim, palette::kRim);
    cairo_restore(cr);
    // Drawn outside the flipped section, or the hat would hang upside down; the joint's y is
    // negated by hand instead.
    headPass(cr, n, s.headCentre.x, -s.headCentre.y, kHeadRadius, rimPx, true);
    cairo_save(cr);
    cairo_scale(cr, 1, -1);
    limbs(cr, s, pose, 0, false);
    cairo_restore(cr);
    headPass(cr, n, s.headCentre.x, -s.headCentre.y, kHeadRadius, rimPx, false);
    cairo_scale(cr, 1, -1);
    // The near arm's fill comes last so that it lies over the torso and head.
    arm(cr, s, 0, palette::kLimb);
    cairo_restore(cr);
}

// Ten frames make one full cycle, so frame 10 would equal frame 0. The legs swing in opposition
// and each arm against the leg of its own side. At frame 0 both thighs hang straight, but the
// front shin is folded back by 30 degrees; at frame 5 it is the back one.
HeroArt::Pose HeroArt::walking(int frame) {
    const double phase = 2 * M_PI * frame / 10;
    Pose p;
    p.lean = 6;
    p.frontThigh = 26 * std::sin(phase);
    p.backThigh = -26 * std::sin(phase);
    // The knee folds while its leg swings forward.
    p.frontShin = p.frontThigh - 30 * std::max(0.0, std::cos(phase));
    p.backShin = p.backThigh - 30 * std::max(0.0, -std::cos(phase));
    p.frontUpperArm = -28 * std::sin(phase);
    p.backUpperArm = 28 * std::sin(phase);
    p.frontForearm = p.frontUpperArm + 35;
    p.backForearm = p.backUpperArm + 35;
    return p;
}

// The result is relative to the hip, unscaled and with y up, so a caller placing it on a canvas
// must scale it and flip y.
std::pair<double, double> HeroArt::hand(const Pose& pose) {
    const Skeleton s = skeleton(pose);
    return {s.frontHand.x, s.frontHand.y};
}

// Measures from the hip down to the lower ankle, then adds half a limb's thickness and the rim.
// For walking frame 0 the ankles are 26.1 and 28 below the hip, so the result is 30 plus the rim
// width.
double HeroArt::hipHeight(const Pose& pose) {
    const Skeleton s = skeleton(pose);
    return -std::min(s.frontAnkle.y, s.backAnkle.y) + kLimbThickness / 2 + palette::kRimWidth;
}

namespace {

// One capsule of a ragdoll part, in points relative to the body's centre, y up, running from
// the end nearer the torso outward. Parts are drawn in the ragdoll's creation order, torso
// first, so each part's outer end gets a round rim that the next part covers up to a clean
// outline, and the rim of its inner end starts a little out so it never lays a white line
// across the part drawn before it.
struct Stroke {
    Vec from, to;
    double thickness;
    // Length left without a side rim at the inner end, measured along the capsule from its first
    // point.
    double rimInset;
};

struct Part {
    const char* file;
    int w, h;
    std::vector<Stroke> strokes;
};

void rimStroke(cairo_t* cr, const Stroke& s) {
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double len = std::hypot(dx, dy);
    const double a = s.rimInset / len;
    const double rimWidth = s.thickness + 2 * palette::kRimWidth;
    // An inset as long as the capsule leaves no side rim to draw, only the disc at the outer end.
    // Coinciding end points also fail this test, as the division then yields infinity or NaN.
    if (a < 1) {
        // A butt cap makes the rim begin exactly at the inset; a round one would reach back over
        // the part drawn before.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, rimWidth);
        cairo_move_to(cr, s.from.x + dx * a, s.from.y + dy * a);
        cairo_line_to(cr, s.to.x, s.to.y);
        shapes::setColour(cr, palette::kRim);
        cairo_stroke(cr);
    }
    shapes::disc(cr, s.to.x, s.to.y, rimWidth / 2, palette::kRim);
}

void drawPart(cairo_t* cr, const Part& part) {
    // The new origin and flipped axis stay set on the context, so each part needs a fresh canvas.
    cairo_translate(cr, part.w / 2.0, part.h / 2.0);
    cairo_scale(cr, 1, -1);
    for (const Stroke& s : part.strokes) rimStroke(cr, s);
    for (const Stroke& s : part.strokes) {
        shapes::capsule(cr, s.from.x, s.from.y, s.to.x, s.to.y, s.thickness, palette::kLimb);
    }
}

void drawHand(cairo_t* cr, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Rim only on the outer half: the forearm covers the inner one.
    cairo_arc(cr, 0, 0, kHandRadius + palette::kRimWidth / 2, -M_PI / 2, M_PI / 2);
    cairo_set_line_width(cr, palette::kRimWidth);
    shapes::setColour(cr, palette::kRim);
    cairo_stroke(cr);
    shapes::disc(cr, 0, 0, kHandRadius, palette::kLimb);
}

// Every image a few points larger than its physics shape and centred on the body.
const std::vector<Part>& ragdollParts() {
    // Built once, on the first call. In the first arm part the capsule is 10 long with an inset of
    // 5, so its side rim starts at x = 0 and covers only the outer half.
    static const std::vector<Part> parts = {
        {"body_1.png", 18, 20, {{{1, 4.5}, {1, -5.5}, kTorsoThickness, 3.5}}},
        {"body_2.png", 18, 18, {{{1, 3.5}, {1, -4.5}, kTorsoThickness, 0}}},
        {"body_3.png", 20, 16, {{{1, 3.5}, {1, -3}, kTorsoThickness, 0}}},
        {"arm_1.png", 18, 10, {{{-5, 0}, {5, 0}, kLimbThickness, 5}}},
        {"arm_2.png", 20, 10, {{{-6, 0}, {6, 0}, kLimbThickness, 2}}},
        {"leg_1.png", 10, 22, {{{0, 7}, {0, -7}, kLimbThickness, 4}}},
        {"leg_2.png", 10, 22, {{{0, 7}, {0, -7}, kLimbThickness, 2}}},
        {"leg_3.png", 18, 10, {{{-2, 0}, {4.5, 0}, kLimbThickness, 4}}},
    };
    return parts;
}

constexpr int kFinishW = 96;
constexpr int kFinishH = 140;
constexpr double kFinishScale = 1.25;
constexpr int kTile = 302;

// The head image keeps its size whatever the rim: the run collects coins with its box.
constexpr int kHeadW = 28;
// The tallest hat reaches 2.35 radii, or 14.1, above the head's centre at 16, which leaves 1.9 for
// the rim. A taller hat would be cut off.
constexpr int kHeadH = 32;
constexpr int kHandSize = 12;

// The picture turned into its white silhouette (rim included): the flash of a lost run.
void whiteOut(const Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // This operator keeps the alpha already there: clear pixels stay clear and soft edges stay
    // soft. Painting with the default operator would fill the whole rectangle.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    shapes::setColour(cr, palette::kText);
    cairo_paint(cr);
    cairo_restore(cr);
}

void writeHead(AssetWriter& out, int hat, const std::string& name, bool flash) {
    Canvas c{kHeadW, kHeadH};
    HeroArt::head(c.cr(), hat, kHeadW / 2.0, kHeadH / 2.0, kHeadRadius, palette::kHeadRimWidth);
    if (flash) whiteOut(c);
    out.png(name, c);
}

void writeLimbs(AssetWriter& out, const std::string& folder, bool flash) {
    for (const Part& part : ragdollParts()) {
        Canvas c{part.w, part.h};
        drawPart(c.cr(), part);
        if (flash) whiteOut(c);
        out.png(folder + part.file, c);
    }
    // The hand is a disc with half a rim, which the capsule table cannot express, so it is drawn
    // and written apart.
    Canvas hand{kHandSize, kHandSize};
    drawHand(hand.cr(), kHandSize, kHandSize);
    if (flash) whiteOut(hand);
    out.png(folder + "arm_3.png", hand);
}

}  // namespace

// The parts' shapes are the same under every hat; only the head differs. Each is also
// written as a white silhouette ("hero/flash/..."): the limbs once, the head once per hat.
void HeroArt::parts(int n) {
    const std::string folder = "hero/" + std::to_string(n) + "/";
    writeHead(out_, n, folder + "head.png", false);
    writeHead(out_, n, "hero/flash/head_" + std::to_string(n) + ".png", true);
    writeLimbs(out_, folder, false);
    if (n == 1) writeLimbs(out_, "hero/flash/", true);
}

void HeroArt::finishFrames(int n) {
    // The sprite's centre comes to rest 70 points above the strip's edge, so the feet stand on
    // the bottom row of the image.
    for (int i = 0; i < 10; ++i) {
        Canvas c{kFinishW, kFinishH};
        const Pose pose = walking(i);
        // The hip is placed afresh in each frame from the lower foot, so the body rises and sinks
        // while the feet keep to the ground. Between frames 0 and 2 the hip drops by about 2.2
        // pixels.
        const double hipY = kFinishH - 1 - hipHeight(pose) * kFinishScale;
        figure(c.cr(), pose, n, kFinishW / 2.0 - 4, hipY, kFinishScale);
        out_.png("hero_finish/" + std::to_string(n) + "/" + std::to_string(i + 1) + ".png", c);
    }
}

void HeroArt::tile(int n) {
    Canvas c{kTile, kTile};
    cairo_t* cr = c.cr();
    shapes::roundedRect(cr, 6, 6, kTile - 12, kTile - 12, 30);
    shapes::fillVertical(cr, 6, palette::kSecondary.lighter(0.55), kTile - 6,
                         palette::kSkyHorizon.lighter(0.45));
    shapes::glow(cr, 151, 150, 120, palette::kText, 0.6);
    // The price sits on a cream band along the bottom (the shop letters it there).
    cairo_save(cr);
    shapes::roundedRect(cr, 6, 6, kTile - 12, kTile - 12, 30);
    // The clip gives the band the tile's rounded lower corners. It has to be lifted before the
    // border is stroked, since half of that line lies outside this outline.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, kTile - 64, kTile, 64);
    shapes::setColour(cr, palette::kCard);
    cairo_fill(cr);
    cairo_restore(cr);
    head(cr, n, 151, 152, 52, 5);
    shapes::roundedRect(cr, 6, 6, kTile - 12, kTile - 12, 30);
    cairo_set_line_width(cr, 6);
    shapes::setColour(cr, palette::kSecondary.darker(0.2));
    cairo_stroke(cr);
    out_.png("hat/" + std::to_string(n) + ".png", c);
}

void HeroArt::drawAll() {
    for (int n = 1; n <= kHats; ++n) parts(n);
    for (int n = 1; n <= kHats; ++n) finishFrames(n);
    for (int n = 1; n <= kHats; ++n) tile(n);
}

// SPDX-License-Identifier: MIT
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Builds, combines and inverts 2D maps of the form x' = a*x + c*y + tx, y' = b*x + d*y + ty. A
// product applies its right operand first, so a parent's transform goes on the left of its
// child's.
AffineTransform AffineTransform::translation(float x, float y) {
    return AffineTransform(1, 0, 0, 1, x, y);
}

AffineTransform AffineTransform::scale(float sx, float sy) {
    return AffineTransform(sx, 0, 0, sy, 0, 0);
}

AffineTransform AffineTransform::rotation(float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return AffineTransform(c, s, -s, c, 0, 0);
}

// Example: translation(10, 0) * scale(2, 2) keeps tx = 10, so x = 3 is doubled first and lands on
// 16.
AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    return AffineTransform(a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d,
                           b * f.c + d * f.d, a * f.tx + c * f.ty + tx,
                           b * f.tx + d * f.ty + ty);
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane, such as a scale of 0, has no inverse. The all-zero map sends
    // points to the origin instead of spreading infinities.
    if (det == 0.0f || !std::isfinite(det)) return AffineTransform(0, 0, 0, 0, 0, 0);
    float inv = 1.0f / det;
    return AffineTransform(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
                           (b * tx - a * ty) * inv);
}

// Maps the four corners and returns the upright box around them, so a 2 by 2 square turned by 45
// degrees gives a box about 2.83 wide.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine

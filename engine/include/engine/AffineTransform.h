// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    static AffineTransform translation(float x, float y);
    static AffineTransform scale(float sx, float sy);
    // Rotation by radians counter-clockwise (y up).
    static AffineTransform rotation(float radians);

    // The map that applies `first` and then this.
    AffineTransform operator*(const AffineTransform& first) const;
    // Inverse map; a singular transform (zero scale) inverts to one that sends every point
    // to (0, 0) rather than to infinities.
    AffineTransform inverse() const;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned box around the mapped corners of r.
    Rect apply(const Rect& r) const;

    static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace engine {

// 2D point or vector in points (or whatever unit the caller uses); y up in node space.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    // Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    // Distance to other.
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Unit vector in the same direction; (0, 0) stays (0, 0).
    Vec2 getNormalized() const {
        float l = length();
        return l > 0.0f ? Vec2(x / l, y / l) : Vec2();
    }
    // Angle from the x axis in radians, counter-clockwise.
    float getAngle() const { return std::atan2(y, x); }

    static const Vec2 ZERO;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return {v.x * s, v.y * s}; }

inline const Vec2 Vec2::ZERO{0.0f, 0.0f};

}  // namespace engine

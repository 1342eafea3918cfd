// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>

// A colour with components from 0 to 1, as Cairo takes them.
struct Rgb {
    double r = 0, g = 0, b = 0;

    static constexpr Rgb hex(std::uint32_t v) {
        return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
    }
    // The colour with every component scaled down by the fraction (0.2 = 20 % darker).
    constexpr Rgb darker(double fraction) const {
        return {r * (1 - fraction), g * (1 - fraction), b * (1 - fraction)};
    }
    // The colour moved toward white by the fraction.
    constexpr Rgb lighter(double fraction) const {
        return {r + (1 - r) * fraction, g + (1 - g) * fraction, b + (1 - b) * fraction};
    }
    // Linear blend: t = 0 gives this colour, t = 1 gives other.
    constexpr Rgb mix(Rgb other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
};

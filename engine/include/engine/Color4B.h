// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Color3B.h"

namespace engine {

// Colour with alpha, one byte per channel (straight, not premultiplied, alpha).
struct Color4B {
    // A default-constructed colour is opaque white, equal to WHITE.
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        // Alpha 0 is no special case: {255, 255, 255, 0} is unequal to TRANSPARENT, whose colour
        // channels are 0.
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    // Declared here but defined below, since the struct is still incomplete inside its own body.
    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B TRANSPARENT;
};

// inline lets several source files include this header without duplicate definitions.
inline const Color4B Color4B::WHITE{255, 255, 255, 255};
inline const Color4B Color4B::BLACK{0, 0, 0, 255};
inline const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"

namespace vandrell {

// Geometry of the rope's swing rules.
class RopeMath {
public:
    RopeMath() = delete;

    // The point at distance d from b on the line from b toward a (the rope's length from the
    // anchor b toward the hand a), worked out per axis with each offset pointing from b
    // toward a; the sign of d is ignored. When a and b coincide there is no line: the result
    // is b.
    static engine::Vec2 pointInLine(const engine::Vec2& a, const engine::Vec2& b, float d);
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "physics/RopeMath.h"

#include <cmath>

namespace vandrell {

engine::Vec2 RopeMath::pointInLine(const engine::Vec2& a, const engine::Vec2& b, float d) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // 0/0 would make the point NaN and throw the whole figure to nowhere.
    if (lengthSquared == 0.0f) return b;
    const float ex = std::sqrt(dx * dx * d * d / lengthSquared);
    const float ey = std::sqrt(dy * dy * d * d / lengthSquared);
    return {dx > 0.0f ? b.x - ex : b.x + ex, dy > 0.0f ? b.y - ey : b.y + ey};
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "engine/Rect.h"

#include <algorithm>

namespace engine {

// Returns the smallest rectangle covering both inputs. An empty one still counts as a point: (0,
// 0, 0, 0) with (5, 5, 2, 2) gives (0, 0, 7, 7).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine

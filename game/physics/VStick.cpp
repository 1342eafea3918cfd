// SPDX-License-Identifier: MIT
#include "physics/VStick.h"

#include "physics/VPoint.h"

#include <cmath>

namespace vandrell {

namespace {
float distance(const VPoint& a, const VPoint& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

// Nothing changes the rest length afterwards, so both points must already stand at their laid-out
// places; coinciding points fix it at 0.
VStick::VStick(VPoint* a, VPoint* b)
    : pointA_(a), pointB_(b), restLength_(distance(*a, *b)) {}

}  // namespace vandrell

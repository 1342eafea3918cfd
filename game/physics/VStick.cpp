// SPDX-License-Identifier: MIT
#include "VStick.h"

#include "VPoint.h"

#include <cmath>

namespace {
float distance(const VPoint& a, const VPoint& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

VStick::VStick(VPoint* a, VPoint* b)
    : pointA_(a), pointB_(b), restLength_(distance(*a, *b)) {}

void VStick::contract() {
    const float dx = pointB_->x - pointA_->x;
    const float dy = pointB_->y - pointA_->y;
    const float h = std::sqrt(dx * dx + dy * dy);
    // Dividing by a zero length would turn both points, and then the whole rope, into NaN.
    if (!(h > 0.0f)) {
        return;
    }
    const float diff = restLength_ - h;
    const float ox = diff * dx / h * 0.5f;
    const float oy = diff * dy / h * 0.5f;
    pointA_->x -= ox;
    pointA_->y -= oy;
    pointB_->x += ox;
    pointB_->y += oy;
}

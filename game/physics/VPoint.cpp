// SPDX-License-Identifier: MIT
#include "physics/VPoint.h"

#include "physics/PhysicsWorld.h"

namespace vandrell {

// Moves one rope point whose velocity exists only as the gap between its current and old
// positions.
void VPoint::setPos(float newX, float newY) {
    x = oldX = newX;
    y = oldY = newY;
}

void VPoint::applyGravity(float dt) {
    if (world_ == nullptr) {
        return;
    }
    // oldY stays behind, so the shift carries into update: gravity -24 with dt 0.5 adds 12 to y.
    y -= world_->gravity().y * dt;
}

void VPoint::update() {
    const float lastX = x;
    const float lastY = y;
    x += x - oldX;
    y += y - oldY;
    oldX = lastX;
    oldY = lastY;
}

}  // namespace vandrell

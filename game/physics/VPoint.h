// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Ref.h"

namespace vandrell {

class PhysicsWorld;

// One mass point of the drawn rope, integrated with position (Verlet) steps. Positions are in
// world-container points. Reference counted; the rope that made it holds it.
class VPoint : public engine::Ref {
public:
    VPoint() = default;

    // Puts the point at (x, y) at rest: the old position becomes the same.
    void setPos(float x, float y);

    // The world whose gravity applyGravity reads; not owned, may be null (no gravity).
    void setWorld(const PhysicsWorld* world) { world_ = world; }
    const PhysicsWorld* getWorld() const { return world_; }

    // Moves the point by minus the world's vertical gravity times dt. With the usual
    // downward gravity this lifts the free points, and the stronger the swing gravity, the
    // more; the horizontal component is ignored.
    void applyGravity(float dt);

    // One Verlet step without damping: moves by the last step's displacement.
    void update();

    float x = 0.0f;
    float y = 0.0f;
    float oldX = 0.0f;
    float oldY = 0.0f;

private:
    const PhysicsWorld* world_ = nullptr;
};

}  // namespace vandrell

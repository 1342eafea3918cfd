// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/box2d.h>

#include <functional>

namespace vandrell {

class PhysicsWorld;

// Contact listener of a gameplay world: reports every contact that starts touching, except
// those involving a falling rope piece (bodyTag -1). In a run the only contacts left are a
// character part meeting a bottom-strip edge.
//
// BeginContact runs inside the world step, while the world is locked: contactCallback must
// only record (flags, velocities, actions), never create or destroy bodies or joints.
class MyListener : public b2ContactListener {
public:
    // Reads tags from `world`, which must outlive the listener.
    explicit MyListener(const PhysicsWorld& world);
    ~MyListener() override;

    MyListener(const MyListener&) = delete;
    MyListener& operator=(const MyListener&) = delete;

    // Called by Box2D once for each contact that starts touching; invokes contactCallback once
    // unless it is empty or either body carries bodyTag -1.
    void BeginContact(b2Contact* contact) override;

    // Empty after construction; set once by the scene that installs the listener.
    std::function<void()> contactCallback;

private:
    const PhysicsWorld& world_;
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "physics/MyListener.h"

#include "physics/PhysicsWorld.h"

namespace vandrell {

// Passes each new Box2D contact on to a single callback, without saying which bodies met, after
// filtering by the tags held in the physics world.
MyListener::MyListener(const PhysicsWorld& world) : world_(world) {}

MyListener::~MyListener() = default;

void MyListener::BeginContact(b2Contact* contact) {
    const b2Body* bodyA = contact->GetFixtureA()->GetBody();
    const b2Body* bodyB = contact->GetFixtureB()->GetBody();
    if (!contactCallback) {
        return;
    }
    const int piece = PhysicsWorld::kRopePieceTag;
    // One tagged side is enough to drop the contact.
    if (world_.bodyTag(bodyA) == piece || world_.bodyTag(bodyB) == piece) {
        return;
    }
    contactCallback();
}

}  // namespace vandrell

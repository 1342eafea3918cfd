// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/box2d.h>

#include <unordered_map>
#include <unordered_set>

namespace vandrell {

// One physics world of a scene: the b2World plus the per-body integer `bodyTag`.
//
// Every body is created and destroyed through createBody / destroyBody so that the tag table
// stays in step with the world: a new body always reads 0 and a destroyed body's tag goes with
// it, even when Box2D hands the same address to the next body.
//
// Box2D (Debian's build) aborts on a failed assertion. Nothing here may be called while the
// world is locked, i.e. from inside step() and therefore from inside a contact callback,
// except the read-only getters and setBodyTag.
class PhysicsWorld {
public:
    // bodyTag of the falling pieces of a released rope: no contact with one ever counts.
    static constexpr int kRopePieceTag = -1;

    // Gravity (0, -24) m/s^2, continuous collision on, no listeners.
    PhysicsWorld();
    ~PhysicsWorld();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The Box2D world, for queries, listeners and gravity. Bodies must not be created or
    // destroyed on it directly: use createBody / destroyBody.
    b2World& world() { return world_; }
    const b2World& world() const { return world_; }

    // Creates a body owned by the world; its bodyTag reads 0. Not while the world is locked.
    b2Body* createBody(const b2BodyDef& def);

    // Destroys a body made by createBody, together with its fixtures and joints (Box2D
    // destroys a body's joints with it), and forgets its tag. Null is ignored. Not while the
    // world is locked.
    void destroyBody(b2Body* body);

    // Whether body was made by createBody and not destroyed since. Box2D's own allocator
    // keeps a destroyed body's memory, so nothing else would notice a stale pointer; a
    // reused address counts as the new body.
    bool owns(const b2Body* body) const { return bodies_.count(body) != 0; }

    // The body's tag: 0 unless setBodyTag wrote another value.
    int bodyTag(const b2Body* body) const;
    void setBodyTag(const b2Body* body, int tag);

    // Creates a joint owned by the world. Not while the world is locked.
    b2Joint* createJoint(const b2JointDef& def);

    // Destroys one joint through the world (it leaves both bodies' joint lists). Null is
    // ignored. Not while the world is locked.
    void destroyJoint(b2Joint* joint);

    // Destroys every joint attached to the body, walking its joint list with the next edge
    // remembered before each destruction. A body without joints stays unchanged.
    void destroyJointsOf(b2Body* body);

    // A rope: a distance joint that only keeps the two anchors (bodies' centres) from being
    // more than maxLength metres apart. Read the length back with GetMaxLength().
    b2DistanceJoint* createRopeJoint(b2Body* bodyA, b2Body* bodyB, float maxLength);

    // The same with the length set to the current distance between the two centres.
    b2DistanceJoint* createRopeJoint(b2Body* bodyA, b2Body* bodyB);

    // One step of dt seconds with 8 velocity and 1 position iterations. Contact callbacks run
    // inside it.
    void step(float dt);

    // The check behind every "not while the world is locked" here and in the callers' own
    // contracts, where Box2D would abort: false while the world is free; inside the step it
    // logs an error naming call and, in a debug build, stops at the faulty call with an
    // assertion (a release build refuses the call and goes on).
    bool refusedInsideStep(const char* call) const;

    // Gravity in m/s^2. Changing it does not wake sleeping bodies.
    b2Vec2 gravity() const { return world_.GetGravity(); }
    void setGravity(const b2Vec2& gravity) { world_.SetGravity(gravity); }

private:
    b2World world_;
    // Only non-zero tags are stored; a missing entry reads 0.
    std::unordered_map<const b2Body*, int> tags_;
    std::unordered_set<const b2Body*> bodies_;
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "physics/PhysicsWorld.h"

#include <cassert>

#include "engine/Log.h"
#include "physics/Units.h"

namespace vandrell {

namespace {
// Solver iterations per step: enough for the ragdoll's 26 joints at one step per frame.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;
}  // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, kDefaultGravityY)) {
    world_.SetContinuousPhysics(true);
}

PhysicsWorld::~PhysicsWorld() = default;

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) {
    if (refusedInsideStep("PhysicsWorld::createBody")) return nullptr;
    b2Body* body = world_.CreateBody(&def);
    tags_.erase(body);  // a reused address starts clean even if the old body bypassed us
    bodies_.insert(body);
    return body;
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (body == nullptr || refusedInsideStep("PhysicsWorld::destroyBody")) return;
    tags_.erase(body);
    bodies_.erase(body);
    world_.DestroyBody(body);
}

int PhysicsWorld::bodyTag(const b2Body* body) const {
    const auto it = tags_.find(body);
    return it == tags_.end() ? 0 : it->second;
}

void PhysicsWorld::setBodyTag(const b2Body* body, int tag) {
    if (body == nullptr) {
        return;
    }
    if (tag == 0) {
        tags_.erase(body);
    } else {
        tags_[body] = tag;
    }
}

b2Joint* PhysicsWorld::createJoint(const b2JointDef& def) {
    // Box2D asserts on both; a joint needs two distinct bodies and an unlocked world.
    if (def.bodyA == nullptr || def.bodyB == nullptr || def.bodyA == def.bodyB) return nullptr;
    if (refusedInsideStep("PhysicsWorld::createJoint")) return nullptr;
    return world_.CreateJoint(&def);
}

void PhysicsWorld::destroyJoint(b2Joint* joint) {
    if (joint == nullptr || refusedInsideStep("PhysicsWorld::destroyJoint")) return;
    world_.DestroyJoint(joint);
}

void PhysicsWorld::destroyJointsOf(b2Body* body) {
    if (body == nullptr || refusedInsideStep("PhysicsWorld::destroyJointsOf")) return;
    b2JointEdge* edge = body->GetJointList();
    while (edge != nullptr) {
        b2JointEdge* next = edge->next;  // the edge dies with its joint
        world_.DestroyJoint(edge->joint);
        edge = next;
    }
}

b2DistanceJoint* PhysicsWorld::createRopeJoint(b2Body* bodyA, b2Body* bodyB, float maxLength) {
    if (bodyA == nullptr || bodyB == nullptr) {
        return nullptr;
    }
    b2DistanceJointDef def;
    // Initialize makes a rigid rod (min = max = current length); loosen it into a rope.
    def.Initialize(bodyA, bodyB, bodyA->GetPosition(), bodyB->GetPosition());
    def.minLength = 0.0f;
    def.maxLength = maxLength;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = false;
    return static_cast<b2DistanceJoint*>(createJoint(def));
}

b2DistanceJoint* PhysicsWorld::createRopeJoint(b2Body* bodyA, b2Body* bodyB) {
    if (bodyA == nullptr || bodyB == nullptr) {
        return nullptr;
    }
    return createRopeJoint(bodyA, bodyB, b2Distance(bodyA->GetPosition(), bodyB->GetPosition()));
}

void PhysicsWorld::step(float dt) {
    world_.Step(dt, kVelocityIterations, kPositionIterations);
}

bool PhysicsWorld::refusedInsideStep(const char* call) const {
    if (!world_.IsLocked()) return false;
    engine::Log::error("%s inside the world step: refused", call);
    assert(!"a call that changes the world came from inside the world step");
    return true;
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <vector>

namespace vandrell {

class PhysicsWorld;

// The stick figure: 13 dynamic bodies held by 13 limited revolute joints, each doubled by a
// rope joint between the same two centres. The gameplay scene and the main menu build the
// same figure through it, each in its own world and at its own start point.
//
// A Ragdoll only names the bodies; the world owns them (and their joints) and they die with
// it. Sprites are the caller's business: give body i the image partImage(i).
class Ragdoll {
public:
    // The parts in creation order; also the index into bodies() right after building.
    enum Part : std::size_t {
        kHead,
        kUpperTorso,
        kMiddleTorso,
        kLowerTorso,
        kUpperArm,
        kForearm,
        kHand,  // holds the rope
        kFirstThigh,
        kFirstShin,
        kFirstFoot,
        kSecondThigh,
        kSecondShin,
        kSecondFoot,
        kPartCount
    };

    // The number of joints a freshly built figure has (13 revolute + 13 rope).
    static constexpr int kJointCount = 26;

    // An empty figure: no bodies.
    Ragdoll() = default;

    // Builds the 13 bodies and 26 joints into `world` around the start point P, given in
    // points (world-container coordinates). Not while the world is locked.
    static Ragdoll build(PhysicsWorld& world, const b2Vec2& startPoint);

    // The part's image file inside a hat folder, e.g. "head.png" (folder "hero/<hat>/").
    static const char* partImage(std::size_t part);

    // The living bodies in creation order (the scene's `characterBodies`).
    const std::vector<b2Body*>& bodies() const { return bodies_; }

    // A part by name; null once forgotten.
    b2Body* part(Part which) const { return parts_[which]; }
    b2Body* head() const { return parts_[kHead]; }
    b2Body* hand() const { return parts_[kHand]; }

    // Destroys every joint of every body in list order (the rope joint on the hand included);
    // the parts then fall as separate bodies. Not while the world is locked.
    void breakApart(PhysicsWorld& world) const;

    // Drops a body that someone else destroyed from the list and the names, so nothing here
    // points at it any more. Unknown bodies are ignored.
    void forget(const b2Body* body);

    // Drops every body from the list and the names (the bodies stay in the world).
    void clear();

private:
    std::vector<b2Body*> bodies_;
    std::array<b2Body*, kPartCount> parts_{};
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Node.h"
#include "engine/Vec2.h"

#include <memory>
#include <vector>

class b2Body;

namespace vandrell {

class TreeSprite;

// Tower types that behave differently; 0 to 5 are plain standing towers.
constexpr int kTreePlane = 6;       // the plane power-up's plane: flies right and climbs
constexpr int kTreeDrifting = 7;    // drifts left and down
constexpr int kTreeSinking = 8;     // sinks while held, climbs back to its start otherwise
constexpr int kTreeFinish = 13;     // the last tower; the rope never holds on it
constexpr int kTreeLastImage = 100; // collision test only: use the last collision image

// One tower of the level: a plain record. The scene owns the records for the whole run and
// gives a record a sprite only while it is near the view. Positions are the tower's bottom
// centre in world-container points.
struct Tree {
    TreeSprite* sprite = nullptr;  // not owned: the node tree owns it; null while far off
    engine::Vec2 position;         // where it stands now
    engine::Vec2 origin;           // where it was placed
    int type = 0;

    // One tower update. Motion is a fixed distance per call, not per second (at 60 frames
    // per second the plane flies 1200 points a second). body, when given, is the rope's
    // anchor on this tower: with dt > 0 its velocity is set so the next world step carries
    // it along; with dt = 0 it is left alone. A held sinking tower sinks; otherwise it
    // climbs back to its origin. The sprite, if any, is placed on the new position. pace
    // scales the motion with a slowed run's frame (dt is then the slowed frame's).
    void update(float dt, b2Body* body, float pace = 1.0f);

    // Gives or takes the sprite by the tower's screen x (the scene converts position from
    // world-container to screen coordinates): it is removed (with cleanup) beyond one window
    // width to the left or two to the right, and created and added to container at
    // zOrderFor(type) strictly inside that band. Call before update, so a new sprite is
    // placed in the same frame.
    void updateSprite(engine::Node* container, float screenX, float windowWidth);

    // z-order in the world container: 3 for the plane, 5 for the finish, 1 for the rest.
    static int zOrderFor(int type);
};

// The scene's tower list. Records are held by pointer so that a pointer to one (the tower
// the rope holds on) stays valid when another is appended (the plane, after the finish).
using TreeList = std::vector<std::unique_ptr<Tree>>;

}  // namespace vandrell

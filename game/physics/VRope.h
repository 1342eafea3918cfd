// SPDX-License-Identifier: MIT
#pragma once

#include "physics/VPoint.h"
#include "physics/VStick.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Vec2.h"

#include <box2d/box2d.h>

#include <vector>

namespace vandrell {

class PhysicsWorld;

// The rope the player sees: a chain of Verlet points pinned to the anchor body (point 0) and
// the hand (last point), held together by sticks, each stick drawn by one sprite of the
// batch's texture. The physics rope is a separate joint; this one only looks the part.
// Positions are in world-container points.
//
// Reference counted: the constructor hands the caller one reference. Before releasing a rope
// that is let go, call removeSprites so its segments fall away as pieces.
class VRope : public engine::Ref {
public:
    // Builds the rope between the two bodies as they are now. bodyA and bodyB must outlive
    // every update; batch may be null (nothing drawn); world gives gravity and receives the
    // falling pieces, and must outlive the rope.
    VRope(b2Body* bodyA, b2Body* bodyB, engine::SpriteBatchNode* batch, PhysicsWorld* world);

    // Lays out the points from start to end (points) over 90 % of the way, one every 16
    // points or so, and cuts one sprite per stick. Ends closer than 16 points give no point;
    // 16 to 32 points give a single point and no stick.
    void createRope(const engine::Vec2& start, const engine::Vec2& end);

    // One frame: updateWithPoints with both bodies' positions in points.
    void update(float dt);

    // Pins both ends at rest, moves the inner points (gravity then a Verlet step) and relaxes
    // the sticks four times. dt 0 adds no gravity.
    void updateWithPoints(const engine::Vec2& start, const engine::Vec2& end, float dt);

    // Puts each segment sprite on its stick: midpoint, angle, and stretched to its length.
    void updateSprites();

    // Hands every segment sprite (tagged -1) to a small falling sensor body tagged -1 whose
    // user data is the sprite; the body sync then moves and finally removes it. A sprite whose
    // placement is not a finite number gets no body and stays where it is. The sprites stay in
    // the batch; the list is emptied. Not while the world is locked.
    void removeSprites();

    // The rope's state, for drawing checks and tests: points from the anchor end to the hand
    // end, stick i between points i and i + 1, sprite i drawing stick i (empty after
    // removeSprites).
    int getPointCount() const { return pointCount_; }
    const std::vector<engine::RefPtr<VPoint>>& getPoints() const { return points_; }
    const std::vector<engine::RefPtr<VStick>>& getSticks() const { return sticks_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getSegmentSprites() const {
        return segmentSprites_;
    }
    float getSlackFactor() const { return slackFactor_; }

protected:
    ~VRope() override;

private:
    // The sticks' four relaxation passes, in order.
    void relax();
    void createSprites(float spacing);
    void dropSprites();

    PhysicsWorld* world_;
    b2Body* bodyA_;
    b2Body* bodyB_;
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    int pointCount_ = 0;
    float slackFactor_ = 0.1f;
    std::vector<engine::RefPtr<VPoint>> points_;
    std::vector<engine::RefPtr<VStick>> sticks_;
    std::vector<engine::RefPtr<engine::Sprite>> segmentSprites_;
};

}  // namespace vandrell

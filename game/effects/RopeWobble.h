// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Vec2.h"

namespace vandrell {

class VRope;

// A short twang of the drawn rope the first time it pulls taut after a catch. The rope's own
// segment sprites are hidden for that moment and copies of them, bent sideways by a dying
// standing wave, are drawn in their place; the rope's points and sprites are never moved, so
// nothing of it (the pieces it drops when let go included) changes. Main thread only.
class RopeWobble {
public:
    // How long the twang lasts and how far the middle of the rope swings out at most.
    static constexpr float kSeconds = 0.4f;
    static constexpr float kAmplitude = 6.0f;  // points
    // The rope counts as taut from this share of its length between its ends.
    static constexpr float kTaut = 0.985f;
    // A rope still slack after this long is not twanged any more.
    static constexpr float kWaitSeconds = 1.5f;

    // Copies are drawn with the rope's texture (from ropeBatch) in container at z.
    RopeWobble(engine::Node* container, engine::SpriteBatchNode* ropeBatch, int z);
    ~RopeWobble();
    RopeWobble(const RopeWobble&) = delete;
    RopeWobble& operator=(const RopeWobble&) = delete;

    // A catch: rope is the new drawn rope; the next frames wait for it to pull taut.
    void held(const VRope* rope);
    // One frame. rope is the run's drawn rope now (null without one), tautness the distance
    // between its ends as a share of the rope's length.
    void update(const VRope* rope, float tautness, float dt);

    bool isTwanging() const { return age_ >= 0.0f; }
    // The bent copies drawn in the rope's place while it twangs.
    engine::SpriteBatchNode* getCopies() const { return copies_.get(); }

private:
    void start();
    void stop();
    void draw();
    // Sideways offset at share s (0 anchor, 1 hand) of the rope's length, now.
    float offsetAt(float s) const;

    engine::RefPtr<engine::SpriteBatchNode> copies_;
    const VRope* rope_ = nullptr;
    bool armed_ = false;
    float waited_ = 0.0f;
    float age_ = -1.0f;  // below 0: not twanging
    std::vector<engine::RefPtr<engine::Sprite>> hidden_;
    std::vector<engine::Sprite*> pool_;  // owned by copies_
};

}  // namespace vandrell

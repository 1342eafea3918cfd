// SPDX-License-Identifier: MIT
#pragma once

#include "effects/FadeSteps.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace vandrell {

// A soft red glow along the bottom edge of the window while the figure falls free toward the
// ground, stronger the faster and the lower it falls; it flares when the run is lost and dies
// away after. Hidden (and not drawn) while it is out; its strength is shown in steps
// (FadeSteps), never as a faded draw. Main thread only.
class FallGlow {
public:
    static constexpr const char* kImage = "fx/fall_glow.png";

    // What the glow watches, once a frame.
    struct Watch {
        bool hanging = false;     // the rope holds
        bool won = false;
        bool lost = false;
        float headHeight = 0.0f;  // points above the ground line
        float fallSpeed = 0.0f;   // points per second, downward positive
    };

    // Spans the window's width along its bottom edge, in parent (the scene) at z.
    FallGlow(engine::Node* parent, int z, float windowWidth);
    ~FallGlow();
    FallGlow(const FallGlow&) = delete;
    FallGlow& operator=(const FallGlow&) = delete;

    void update(const Watch& watch, float dt);
    float getStrength() const { return strength_; }
    engine::Sprite* getSprite() const { return glow_.get(); }
    // How strong the glow wants to be for what it sees (before it eases toward it).
    float targetFor(const Watch& watch) const;

private:
    engine::RefPtr<engine::Sprite> glow_;
    FadeSteps fades_;
    float strength_ = 0.0f;
    float lostFor_ = -1.0f;  // seconds since the loss; below 0 before it
};

}  // namespace vandrell

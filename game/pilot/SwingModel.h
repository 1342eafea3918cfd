// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"

namespace vandrell {

// The pilot's feel for how the figure moves, as a point at the hand: a free flight under the
// world's usual gravity, or a swing on a rope whose gravity is strong while the hand is left
// of the anchor and weak once it is past (the game's swing rules). Coarse on purpose: it
// plans a throw or a let-go a reaction time ahead, it does not replay the physics.
// Positions in points, velocities in points per second.
class SwingModel {
public:
    struct State {
        engine::Vec2 at;
        engine::Vec2 v;
    };

    // Gravities in points per second squared (the game's metres times 32).
    static constexpr float kFallGravity = 24.0f * 32.0f;
    static constexpr float kSwingInGravity = 28.0f * 32.0f;
    static constexpr float kSwingOutGravity = 2.4f * 32.0f;

    // Free flight for t seconds.
    static State fly(const State& s, float t);
    // Seconds until a free flight from s comes down through height y; negative when it never
    // reaches that height.
    static float timeToHeight(const State& s, float y);
    // One step of dt on a rope of length from anchor: gravity by the side of the anchor,
    // then the rope takes away any speed that would stretch it.
    static State swingStep(const State& s, const engine::Vec2& anchor, float length, float dt);
};

}  // namespace vandrell

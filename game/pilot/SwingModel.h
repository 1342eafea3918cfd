// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

#include "engine/Vec2.h"

namespace vandrell {

// The pilot's feel for how the figure moves, as a point at the hand: a free flight under the
// world's usual gravity, or a swing on a rope whose gravity is strong while the hand is left
// of the anchor and weak once it is past (the game's swing rules). Coarse on purpose: it
// plans a throw or a let-go a reaction time ahead, it does not replay the physics.
// Positions in points, velocities in points per second. Defined here, inline: the pilot's
// forecasts call these thousands of times a frame.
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
    static State fly(const State& s, float t) {
        return State{
            engine::Vec2(s.at.x + s.v.x * t, s.at.y + s.v.y * t - 0.5f * kFallGravity * t * t),
            engine::Vec2(s.v.x, s.v.y - kFallGravity * t)};
    }

    // Seconds until a free flight from s comes down through height y; negative when it never
    // reaches that height.
    static float timeToHeight(const State& s, float y) {
        // y = at.y + v.y t - g t^2 / 2, the later root.
        const float a = 0.5f * kFallGravity;
        const float disc = s.v.y * s.v.y + 4.0f * a * (s.at.y - y);
        if (disc < 0.0f) return -1.0f;
        return (s.v.y + std::sqrt(disc)) / (2.0f * a);
    }

    // One step of dt on a rope of length from anchor: gravity by the side of the anchor,
    // then the rope takes away any speed that would stretch it. The hand never ends a step
    // further than length from the anchor.
    static State swingStep(const State& s, const engine::Vec2& anchor, float length, float dt) {
        State next = s;
        next.v.y -= (s.at.x < anchor.x ? kSwingInGravity : kSwingOutGravity) * dt;
        engine::Vec2 out = next.at - anchor;
        const float r = out.length();
        if (r > 0.0f && r >= length) {
            out = out * (1.0f / r);
            const float stretch = next.v.dot(out);
            if (stretch > 0.0f) next.v = next.v - out * stretch;
        }
        next.at = next.at + next.v * dt;
        out = next.at - anchor;
        const float after = out.length();
        if (after > length) next.at = anchor + out * (length / after);
        return next;
    }
};

}  // namespace vandrell

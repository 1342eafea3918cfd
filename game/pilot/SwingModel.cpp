// SPDX-License-Identifier: MIT
#include "pilot/SwingModel.h"

#include <cmath>

namespace vandrell {

// Moves a point at the hand through free flight by closed formula, or along a rope in small steps
// that the caller repeats, feeding each returned state into the next call.
SwingModel::State SwingModel::fly(const State& s, float t) {
    return State{engine::Vec2(s.at.x + s.v.x * t, s.at.y + s.v.y * t - 0.5f * kFallGravity * t * t),
                 engine::Vec2(s.v.x, s.v.y - kFallGravity * t)};
}

float SwingModel::timeToHeight(const State& s, float y) {
    // y = at.y + v.y t - g t^2 / 2, the later root.
    const float a = 0.5f * kFallGravity;
    const float disc = s.v.y * s.v.y + 4.0f * a * (s.at.y - y);
    if (disc < 0.0f) return -1.0f;
    // Dropped at rest from 384 points above y, disc is 589824, its root 768, and the result 768 /
    // 768 = 1 second.
    return (s.v.y + std::sqrt(disc)) / (2.0f * a);
}

SwingModel::State SwingModel::swingStep(const State& s, const engine::Vec2& anchor, float length,
                                        float dt) {
    State next = s;
    next.v.y -= (s.at.x < anchor.x ? kSwingInGravity : kSwingOutGravity) * dt;
    engine::Vec2 out = next.at - anchor;
    const float r = out.length();
    if (r > 0.0f && r >= length) {
        out = out * (1.0f / r);
        const float stretch = next.v.dot(out);
        // Inward speed is kept, so a slack rope never pushes.
        if (stretch > 0.0f) next.v = next.v - out * stretch;
    }
    next.at = next.at + next.v * dt;
    out = next.at - anchor;
    const float after = out.length();
    // A straight step along the tangent ends outside the circle, so the hand is pulled back.
    if (after > length) next.at = anchor + out * (length / after);
    return next;
}

}  // namespace vandrell

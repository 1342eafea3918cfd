// SPDX-License-Identifier: MIT
#pragma once

namespace vandrell {

// Physics units of the game. Box2D works in metres; the screen and every world container work
// in points. Gravities are in metres per second squared.

// Points per metre: a body at (x, y) m shows at (32x, 32y) points.
constexpr float kPtmRatio = 32.0f;

// Degrees per radian for sprite rotations (the engine turns clockwise in degrees, Box2D
// counter-clockwise in radians, so a sprite shows a body at -angle * kRadToDeg).
constexpr float kRadToDeg = 57.29578f;

// Radians per degree, for turning a sprite's rotation back into a body angle.
constexpr float kDegToRad = 0.017453292f;

// Gravity of every world when it is created, and after a rope is let go.
constexpr float kDefaultGravityY = -24.0f;

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "effects/FallGlow.h"

#include <algorithm>
#include <cstdint>

namespace vandrell {

namespace {

// A fall counts from this speed and is at its worst from the second (points per second).
constexpr float kSlowFall = 150.0f;
constexpr float kFastFall = 600.0f;
// Up to this height the ground is in view or nearly; over it the warning weakens, down to its
// weakest share kHighUp higher.
constexpr float kNearGround = 300.0f;
constexpr float kHighUp = 900.0f;
constexpr float kHighShare = 0.3f;
// After the loss the glow flares and dies away over this long.
constexpr float kLossFadeSeconds = 1.5f;
// How quickly the glow follows what it sees (per second).
constexpr float kEase = 6.0f;
constexpr float kOut = 0.02f;

}  // namespace

FallGlow::FallGlow(engine::Node* parent, int z, float windowWidth)
    : fades_(kImage, FadeSteps::Kind::Alpha) {
    engine::Sprite* glow = parent ? engine::Sprite::create(kImage) : nullptr;
    if (!glow) return;
    glow_ = glow;
    const engine::Size size = glow->getContentSize();
    glow->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    glow->setPosition(windowWidth / 2.0f, 0.0f);
    // Drawn at its own size where it fits the window: the renderer's fast path.
    if (size.width > 0.0f && size.width != windowWidth) glow->setScaleX(windowWidth / size.width);
    glow->setVisible(false);
    parent->addChild(glow, z);
}

FallGlow::~FallGlow() {
    if (glow_) glow_->removeFromParent(true);
}

float FallGlow::targetFor(const Watch& watch) const {
    if (watch.won) return 0.0f;
    if (watch.lost) return std::max(0.0f, 1.0f - lostFor_ / kLossFadeSeconds);
    if (watch.hanging) return 0.0f;
    const float speed = std::clamp((watch.fallSpeed - kSlowFall) / (kFastFall - kSlowFall), 0.0f, 1.0f);
    const float low =
        std::clamp(1.0f - std::max(0.0f, watch.headHeight - kNearGround) / kHighUp, 0.0f, 1.0f);
    return speed * (kHighShare + (1.0f - kHighShare) * low);
}

void FallGlow::update(const Watch& watch, float dt) {
    if (watch.lost) lostFor_ = lostFor_ < 0.0f ? 0.0f : lostFor_ + dt;
    const float target = targetFor(watch);
    // The loss flares at once; everything else eases in and out.
    if (watch.lost && lostFor_ == 0.0f) {
        strength_ = 1.0f;
    } else {
        strength_ += (target - strength_) * std::min(1.0f, dt * kEase);
    }
    if (!glow_) return;
    engine::Texture2D* step = strength_ > kOut ? fades_.at(strength_) : nullptr;
    glow_->setVisible(step != nullptr);
    if (step && step != glow_->getTexture()) glow_->setTexture(step);
}

}  // namespace vandrell

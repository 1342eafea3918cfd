// SPDX-License-Identifier: MIT
#include "PilotHand.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/InputEvent.h"

PilotHand::PilotHand(uint32_t errorSeed) : errors_(errorSeed) {}

bool PilotHand::plan(const engine::Vec2& aim, const engine::Size& window) {
    if (pending_) return false;
    // A hair more than the error, so a rounded landing point is still inside.
    const float margin = kTapErrorPoints + 1.0f;
    const engine::Vec2 inside(std::clamp(aim.x, margin, window.width - margin),
                              std::clamp(aim.y, margin, window.height - margin));
    pending_ = Pending{inside, 0.0};
    return true;
}

double PilotHand::secondsToEarliestTap() const {
    return std::max(kReactionSeconds, kTapGapSeconds - sinceLastTap_);
}

void PilotHand::tick(double dt, const engine::Vec2& camera) {
    sinceLastTap_ += dt;
    inFlight_ = false;
    if (!pending_) return;
    pending_->age += dt;
    if (pending_->age < kReactionSeconds || sinceLastTap_ < kTapGapSeconds) return;
    const engine::Vec2 at = wobble(pending_->aim);
    engine::Director* director = engine::Director::getInstance();
    using Type = engine::InputEvent::Type;
    director->queueInput(engine::InputEvent::touch(Type::TouchBegan, kTouchId, at.x, at.y));
    director->queueInput(engine::InputEvent::touch(Type::TouchEnded, kTouchId, at.x, at.y));
    lastTap_ = Tap{pending_->aim, at, at - camera};
    pending_.reset();
    inFlight_ = true;
    sinceLastTap_ = 0.0;
    ++tapCount_;
}

// Uniform over the disc of the error's radius.
engine::Vec2 PilotHand::wobble(const engine::Vec2& aim) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float radius = kTapErrorPoints * std::sqrt(unit(errors_));
    const float angle = 6.2831853f * unit(errors_);
    return engine::Vec2(aim.x + radius * std::cos(angle), aim.y + radius * std::sin(angle));
}

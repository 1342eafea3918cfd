// SPDX-License-Identifier: MIT
#include "pilot/PilotHand.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/InputEvent.h"

namespace vandrell {

namespace {

using Type = engine::InputEvent::Type;

// Inside the window by a hair more than the error, so any landing point is on screen.
engine::Vec2 inside(const engine::Vec2& p, const engine::Size& window) {
    const float margin = PilotHand::kTapErrorPoints + 1.0f;
    return engine::Vec2(std::clamp(p.x, margin, window.width - margin),
                        std::clamp(p.y, margin, window.height - margin));
}

}  // namespace

PilotHand::PilotHand(uint32_t errorSeed, double lateSeconds)
    : errors_(errorSeed), lateSeconds_(lateSeconds), lateness_(errorSeed ^ 0x5bd1e995u) {}

bool PilotHand::plan(const engine::Vec2& aim, const engine::Size& window) {
    Pending tap;
    tap.from = tap.to = aim;
    return planTouch(tap, window);
}

bool PilotHand::planAt(const engine::Vec2& aim, const engine::Vec2& world,
                       const engine::Size& window) {
    Pending tap;
    tap.from = tap.to = aim;
    if (lateSeconds_ > 0.0) tap.world = world;
    return planTouch(tap, window);
}

bool PilotHand::planDrag(const engine::Vec2& from, const engine::Vec2& to, double seconds,
                         const engine::Size& window) {
    Pending drag;
    drag.from = from;
    drag.to = to;
    drag.seconds = std::max(seconds, 0.0);
    return planTouch(drag, window);
}

bool PilotHand::planTouch(const Pending& touch, const engine::Size& window) {
    if (busy()) return false;
    pending_ = touch;
    pending_->from = inside(touch.from, window);
    pending_->to = inside(touch.to, window);
    window_ = window;
    if (lateSeconds_ > 0.0) {
        pending_->late = std::uniform_real_distribution<double>(0.0, lateSeconds_)(lateness_);
    }
    return true;
}

double PilotHand::secondsToEarliestTap() const {
    return std::max(kReactionSeconds, kTapGapSeconds - sinceLastTap_);
}

void PilotHand::tick(double dt, const engine::Vec2& camera) {
    sinceLastTap_ += dt;
    inFlight_ = false;
    if (!pending_) return;
    if (pending_->down) {
        dragOn(dt);
        return;
    }
    pending_->age += dt;
    if (pending_->age < kReactionSeconds + pending_->late || sinceLastTap_ < kTapGapSeconds) {
        return;
    }
    if (pending_->world) pending_->from = inside(*pending_->world + camera, window_);
    touchDown(camera);
}

// A tap comes down and lifts in the same frame; a drag's finger stays down.
void PilotHand::touchDown(const engine::Vec2& camera) {
    pending_->error = wobble();
    const engine::Vec2 at = pending_->from + pending_->error;
    send(int(Type::TouchBegan), at);
    lastTap_ = Tap{pending_->from, at, at - camera};
    sinceLastTap_ = 0.0;
    ++tapCount_;
    if (pending_->seconds > 0.0) {
        pending_->down = true;
        return;
    }
    send(int(Type::TouchEnded), at);
    pending_.reset();
    inFlight_ = true;
}

// The finger keeps its error as it moves, and lifts where the drag ends.
void PilotHand::dragOn(double dt) {
    pending_->held += dt;
    // A hair of slack, so a drag of whole frames ends on its last frame despite rounding.
    const double share = std::min(1.0, pending_->held / pending_->seconds + 1e-9);
    const engine::Vec2 at =
        pending_->from + (pending_->to - pending_->from) * float(share) + pending_->error;
    send(int(Type::TouchMoved), at);
    if (share < 1.0) return;
    send(int(Type::TouchEnded), at);
    pending_.reset();
    inFlight_ = true;
}

// Uniform over the disc of the error's radius.
engine::Vec2 PilotHand::wobble() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float radius = kTapErrorPoints * std::sqrt(unit(errors_));
    const float angle = 6.2831853f * unit(errors_);
    return engine::Vec2(radius * std::cos(angle), radius * std::sin(angle));
}

void PilotHand::send(int type, const engine::Vec2& at) {
    engine::Director::getInstance()->queueInput(
        engine::InputEvent::touch(Type(type), kTouchId, at.x, at.y));
}

}  // namespace vandrell

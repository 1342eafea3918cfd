// SPDX-License-Identifier: MIT
#include "SpinBy.h"

#include "engine/Node.h"

namespace desktop {

// Rotates a node through an interval action that remembers the starting angle and works from it on
// each update.
SpinBy* SpinBy::create(float duration, float degrees) {
    SpinBy* action = new SpinBy();
    action->initWithDuration(duration);
    action->degrees_ = degrees;
    return engine::autoreleased(action);
}

SpinBy* SpinBy::clone() const { return SpinBy::create(duration_, degrees_); }

void SpinBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startRotation_ = target->getRotation();
}

void SpinBy::update(float t) {
    // Computed from the start, so rounding does not build up: from 10, 360 degrees at t 0.25 gives
    // 100.
    if (target_) target_->setRotation(startRotation_ + degrees_ * t);
}

}  // namespace desktop

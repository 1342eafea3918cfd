// SPDX-License-Identifier: MIT
#include "engine/ActionInterval.h"

namespace engine {

// Turns accumulated time into a 0..1 fraction for update; starting again rewinds it.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0;
    // Within kTimeEpsilon of the end the fraction snaps to 1, so the last update gets exactly 1.
    if (isDone()) t = 1.0;
    update(static_cast<float>(t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t)));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0.0f ? duration : 0.0f;
    elapsed_ = 0.0;
    return true;
}

}  // namespace engine

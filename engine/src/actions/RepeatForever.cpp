// SPDX-License-Identifier: MIT
#include "engine/RepeatForever.h"

namespace engine {

namespace {
// Rounds one frame may complete: a long frame over a short action catches up, but a bad
// dt cannot spin for ever.
constexpr int kMaxRoundsPerStep = 1000;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    RepeatForever* repeat = new RepeatForever();
    repeat->inner_ = action;
    repeat->initWithDuration(0.0f);
    return autoreleased(repeat);
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    double carry = dt;
    elapsed_ += dt;
    for (int round = 0; round < kMaxRoundsPerStep && target_; ++round) {
        inner_->step(static_cast<float>(carry));
        if (!target_ || !inner_->isDone()) return;
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0.0f || over <= kTimeEpsilon) return;
        carry = over;
    }
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action || times == 0) return nullptr;
    Repeat* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(static_cast<float>(double(action->getDuration()) * times));
    return autoreleased(repeat);
}

Repeat* Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::step(float dt) {
    // Top level: work from the exact elapsed time, not from a rounded fraction.
    elapsed_ += dt;
    advanceTo(isDone() ? -1.0 : elapsed_);
}

void Repeat::update(float t) {
    // Inside another action. At t = 1 everything left runs to its end.
    advanceTo(t >= 1.0f ? -1.0 : double(t) * duration_);
}

void Repeat::advanceTo(double time) {
    bool finish = time < 0.0;
    double round = inner_->getDuration();
    while (completed_ < times_ && target_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        double roundStart = round * completed_;
        if (!finish && round > 0.0 && time + kTimeEpsilon < roundStart + round) {
            inner_->update(static_cast<float>((time - roundStart) / round));
            return;
        }
        inner_->update(1.0f);
        if (!target_) return;  // update(1) may have stopped the whole action
        inner_->stop();
        ++completed_;
        innerStarted_ = false;
    }
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

}  // namespace engine

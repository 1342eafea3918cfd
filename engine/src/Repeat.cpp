#include "engine/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action || times == 0) return nullptr;
    Repeat* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(static_cast<float>(double(action->getDuration()) * times));
    repeat->autorelease();
    return repeat;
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

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

// Moves a node by delta over the duration while letting other movement add up. startWithTarget
// records the position, and update first shifts that start by whatever else moved the node, then
// sets start plus delta times t.
MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = new MoveBy();
    action->initWithDuration(duration, delta);
    return autoreleased(action);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since our last step is kept.
    startPosition_ += target_->getPosition() - previousPosition_;
    // With delta 100, a node that started at x 10 and was pushed by 5 lands at 65 for t = 0.5.
    Vec2 position = startPosition_ + delta_ * t;
    target_->setPosition(position);
    previousPosition_ = position;
}

}  // namespace engine

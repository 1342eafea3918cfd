// SPDX-License-Identifier: MIT
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

// Reuses MoveBy for a fixed destination. create leaves delta empty, and startWithTarget works it
// out from where the node stands at that moment, so a clone or a rerun heads for the same end
// position.
MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new MoveTo();
    action->initWithDuration(duration, Vec2());
    action->endPosition_ = position;
    return autoreleased(action);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, endPosition_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = endPosition_ - target->getPosition();
}

}  // namespace engine

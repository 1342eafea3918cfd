// SPDX-License-Identifier: MIT
#include "engine/DelayTime.h"

namespace engine {

// Builds an interval action from a duration alone; in a Sequence it holds back the next child
// until that time has passed.
DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/ActionInstant.h"

namespace engine {

// Finishes on its first step, whatever dt is, by running update at 1.
void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.0f);
}

}  // namespace engine

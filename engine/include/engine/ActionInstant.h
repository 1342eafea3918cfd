// SPDX-License-Identifier: MIT
#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action that happens at once: its first step applies update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace engine

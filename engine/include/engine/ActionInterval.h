// SPDX-License-Identifier: MIT
#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Each step adds dt to the elapsed time and applies
// update(elapsed / duration), clamped to 1; it is done in the step where the elapsed time
// reaches the duration (within 1 microsecond, so that sixty steps of 1/60 s make one second).
class ActionInterval : public FiniteTimeAction {
public:
    // Tolerance on "elapsed reaches duration", in seconds.
    static constexpr double kTimeEpsilon = 1e-6;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds elapsed since start.
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    ActionInterval() = default;
    // duration < 0 is taken as 0.
    bool initWithDuration(float duration);

    double elapsed_ = 0.0;
};

}  // namespace engine

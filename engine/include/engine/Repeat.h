// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action `times` times in a row (duration = times * the action's duration); left-over
// time of one round goes to the next.
class Repeat : public ActionInterval {
public:
    // Null action or times == 0 gives null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    // Rounds completed so far.
    unsigned int getCompletedRounds() const { return completed_; }

protected:
    Repeat() = default;

private:
    void advanceTo(double time);

    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 1;
    unsigned int completed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine

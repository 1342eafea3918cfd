// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs actions one after the other. Time left over in the step that ends one action goes to
// the next, and instant actions (CallFunc) run in the step in which the time before them has
// fully elapsed: DelayTime(2) then CallFunc calls in the frame where the accumulated dt
// reaches 2 s.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; at least one action is needed (else null).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    // Absolute time (seconds since start) to which the children have been applied.
    void advanceTo(double time);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;      // child in progress
    bool currentStarted_ = false;
};

}  // namespace engine

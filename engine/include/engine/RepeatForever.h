// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action again and again until stopped; left-over time of one round goes to the
// next. An action of zero duration runs once per frame.
class RepeatForever : public ActionInterval {
public:
    // Null action gives null.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    RepeatForever() = default;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine

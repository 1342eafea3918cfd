// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ActionInterval.h"

namespace desktop {

// Turns a node by `degrees` (clockwise) over `duration` seconds, from its rotation at start.
// The engine has no rotation action (the game never needs one); the test scene does.
class SpinBy : public engine::ActionInterval {
public:
    // New action, autoreleased.
    static SpinBy* create(float duration, float degrees);
    SpinBy* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    SpinBy() = default;

    float degrees_ = 0.0f;
    float startRotation_ = 0.0f;
};

}  // namespace desktop

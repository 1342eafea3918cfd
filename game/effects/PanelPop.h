// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace vandrell {

// The coin panel's number jumps up in size for a moment when coins come in, and settles
// back. Only the label's scale changes. Main thread only.
class PanelPop {
public:
    static constexpr float kSeconds = 0.25f;
    static constexpr float kLift = 0.35f;  // at its biggest the number is this much larger

    // number (may be null) is the coin panel's balance label.
    explicit PanelPop(engine::Node* number);

    // Coins came in: the pop starts again from its beginning.
    void pop() { age_ = 0.0f; }
    void update(float dt);

    bool isPopping() const { return age_ >= 0.0f; }

private:
    engine::RefPtr<engine::Node> number_;
    float restScale_ = 1.0f;
    float age_ = -1.0f;
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

// Calls a function once, when it runs (in a Sequence: when the actions before it are done).
// The function may stop actions or remove the node; the action system keeps both alive for
// the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    CallFunc* clone() const override;
    void update(float t) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> func_;
};

}  // namespace engine

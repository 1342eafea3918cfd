// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Action.h"

namespace engine {

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    FiniteTimeAction() = default;
    float duration_ = 0.0f;
};

}  // namespace engine

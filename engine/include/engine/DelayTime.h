// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Does nothing for `duration` seconds (use inside a Sequence).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;

protected:
    DelayTime() = default;
};

}  // namespace engine

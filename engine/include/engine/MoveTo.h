// SPDX-License-Identifier: MIT
#pragma once

#include "engine/MoveBy.h"

namespace engine {

// Moves the node to `position` (parent's space) over `duration` seconds, linearly, from
// wherever it is when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

private:
    Vec2 endPosition_;
};

}  // namespace engine

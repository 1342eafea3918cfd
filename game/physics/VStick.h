// SPDX-License-Identifier: MIT
#pragma once

#include "physics/VPoint.h"

#include "engine/Ref.h"

#include <cmath>

namespace vandrell {

// A distance constraint between two rope points. Reference counted; the rope holds it. The
// points are not owned: the rope keeps them alive as long as its sticks.
class VStick : public engine::Ref {
public:
    // Joins a and b (neither null); the rest length is their distance now.
    VStick(VPoint* a, VPoint* b);

    // One relaxation: moves both ends half the error each along the stick, the pinned ends
    // included (the rope pins them again on its next update). Coinciding points give no
    // direction and are left alone. Inline: the rope runs it some hundred times a frame.
    void contract() {
        const float dx = pointB_->x - pointA_->x;
        const float dy = pointB_->y - pointA_->y;
        const float h = std::sqrt(dx * dx + dy * dy);
        // Dividing by a zero length would turn both points, and then the whole rope, into NaN.
        if (!(h > 0.0f)) {
            return;
        }
        const float diff = restLength_ - h;
        const float ox = diff * dx / h * 0.5f;
        const float oy = diff * dy / h * 0.5f;
        pointA_->x -= ox;
        pointA_->y -= oy;
        pointB_->x += ox;
        pointB_->y += oy;
    }

    VPoint* getPointA() const { return pointA_; }
    VPoint* getPointB() const { return pointB_; }
    float getRestLength() const { return restLength_; }

private:
    VPoint* pointA_;
    VPoint* pointB_;
    float restLength_;
};

}  // namespace vandrell

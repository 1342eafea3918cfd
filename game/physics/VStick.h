// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Ref.h"

class VPoint;

// A distance constraint between two rope points. Reference counted; the rope holds it. The
// points are not owned: the rope keeps them alive as long as its sticks.
class VStick : public engine::Ref {
public:
    // Joins a and b (neither null); the rest length is their distance now.
    VStick(VPoint* a, VPoint* b);

    // One relaxation: moves both ends half the error each along the stick, the pinned ends
    // included (the rope pins them again on its next update). Coinciding points give no
    // direction and are left alone.
    void contract();

    VPoint* getPointA() const { return pointA_; }
    VPoint* getPointB() const { return pointB_; }
    float getRestLength() const { return restLength_; }

private:
    VPoint* pointA_;
    VPoint* pointB_;
    float restLength_;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// One finger (or the mouse button) from touch began to ended/cancelled. Locations are in
// design points, origin bottom-left, y up (the scene's space).
class Touch : public Ref {
public:
    explicit Touch(int id, const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }
    // Moves the touch (called by the director on each move).
    void setLocation(const Vec2& location);

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine

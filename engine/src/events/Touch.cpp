// SPDX-License-Identifier: MIT
#include "engine/Touch.h"

namespace engine {

// Holds a touch's id and its start, previous and current locations. setLocation moves the current
// location into the previous one and leaves the start as constructed.
Touch::Touch(int id, const Vec2& location)
    : id_(id), location_(location), previous_(location), start_(location) {}

void Touch::setLocation(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine

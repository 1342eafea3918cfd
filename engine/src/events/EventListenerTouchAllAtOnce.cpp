// SPDX-License-Identifier: MIT
#include "engine/EventListenerTouchAllAtOnce.h"

namespace engine {

// Returns an autoreleased listener for whole groups of touches; the dispatcher's list keeps it.
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

// Returns an autoreleased listener; the dispatcher's list and claims hold references.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

}  // namespace engine

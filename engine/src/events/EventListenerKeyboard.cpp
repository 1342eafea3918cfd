// SPDX-License-Identifier: MIT
#include "engine/EventListenerKeyboard.h"

namespace engine {

// Returns an autoreleased listener; the dispatcher holds a reference once it's added.
EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

}  // namespace engine

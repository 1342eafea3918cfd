// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/KeyCode.h"

namespace engine {

class Event;

// Hears key presses and releases (every keyboard listener hears every key, top-most first,
// until one calls Event::stopPropagation).
class EventListenerKeyboard : public EventListener {
public:
    // New listener, autoreleased.
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine

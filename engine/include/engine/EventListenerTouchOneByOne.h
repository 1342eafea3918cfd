// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/EventListener.h"

namespace engine {

class Event;
class Touch;

// Hears touches one at a time. onTouchBegan returns true to claim the touch: only a claimed
// touch's moved/ended/cancelled reach this listener, and with swallowing on, a claimed touch
// reaches no listener after it (lower in the scene graph).
class EventListenerTouchOneByOne : public EventListener {
public:
    // New listener, autoreleased.
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool swallow_ = false;
};

}  // namespace engine

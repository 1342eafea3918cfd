// SPDX-License-Identifier: MIT
#include "WidgetTouch.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace engine {

void WidgetTouch::add(EventListenerTouchOneByOne* listener, Node* widget) {
    listener->setSwallowTouches(true);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, widget);
}

// Takes the widget's own pointer by reference and empties it, so the next listen() registers a new
// listener. A second call does nothing.
void WidgetTouch::stopListening(RefPtr<EventListenerTouchOneByOne>& listener) {
    if (!listener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener.reset();
}

// Checks every ancestor, because a hidden parent leaves the widget's own flag untouched.
bool WidgetTouch::isShownInTree(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/RefPtr.h"

namespace engine {

class Node;
class Touch;

// How the engine's touch widgets (Menu, TableView) hear touches: one listener that takes a
// touch at a time and swallows the ones the widget claims, at the widget's scene-graph
// priority, so whatever is drawn on top of it hears a touch first. The widget names
// WidgetTouch a friend for its onTouchBegan, onTouchMoved, onTouchEnded and onTouchCancelled.
class WidgetTouch {
public:
    WidgetTouch() = delete;

    // On entering the scene: registers a listener for widget into listener, unless one is
    // registered there already.
    template <typename Widget>
    static void listen(Widget* widget, RefPtr<EventListenerTouchOneByOne>& listener) {
        if (listener && listener->isRegistered()) return;
        listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [widget](Touch* t, Event*) { return widget->onTouchBegan(t); };
        listener->onTouchMoved = [widget](Touch* t, Event*) { widget->onTouchMoved(t); };
        listener->onTouchEnded = [widget](Touch* t, Event*) { widget->onTouchEnded(t); };
        listener->onTouchCancelled = [widget](Touch* t, Event*) { widget->onTouchCancelled(t); };
        add(listener.get(), widget);
    }

    // On leaving the scene: unregisters the listener and drops it.
    static void stopListening(RefPtr<EventListenerTouchOneByOne>& listener);

    // The node and all its ancestors are visible: a widget takes no touch while hidden.
    static bool isShownInTree(const Node* node);

private:
    static void add(EventListenerTouchOneByOne* listener, Node* widget);
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/EventListener.h"
#include "engine/RefPtr.h"

namespace engine {

class EventListener;
class Node;
class Touch;

// Delivers touches and keys to listeners, owned by the director. Scene-graph priority: the
// node drawn on top hears first (reverse draw order of the running scene); several listeners
// of one node hear in the order they were added. Only listeners of nodes in the running scene
// hear anything. Adding or removing listeners inside a callback is safe; a listener removed
// during a dispatch hears nothing more of it.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // Registers listener (retained) for node. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    // Removes the listeners of node only (not those of its children).
    void removeEventListenersForTarget(Node* node);
    // Removes the listeners of node and of all its descendants.
    void removeEventListenersForTargetRecursive(Node* node);
    void removeAllEventListeners();
    // Listeners registered for node.
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;
    size_t getListenerCount() const { return listeners_.size(); }

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // Delivers touches of one phase (the director calls this for input events).
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    // Delivers a key press (pressed true) or release.
    void dispatchKey(KeyCode key, bool pressed);

private:
    std::vector<EventListener*> listenersInPriorityOrder() const;
    void dispatchOneByOne(TouchPhase phase, const std::vector<EventListener*>& ordered,
                          std::vector<Touch*>& remaining);
    void dispatchAllAtOnce(TouchPhase phase, const std::vector<EventListener*>& ordered,
                           const std::vector<Touch*>& touches);
    void forgetClaims(EventListener* listener);

    std::vector<RefPtr<EventListener>> listeners_;
    // touch id -> one-by-one listeners that claimed it, in the order they claimed.
    std::map<int, std::vector<RefPtr<EventListener>>> claims_;
    unsigned long nextOrder_ = 1;
};

}  // namespace engine

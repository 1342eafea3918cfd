// SPDX-License-Identifier: MIT
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// The listeners' nodes, sorted by address, each with its place in the drawing order: a few
// entries looked up for every node of the tree, where a map of every node cost an allocation each.
struct Placed {
    const Node* node;
    size_t place;
};
using DrawOrder = std::vector<Placed>;
// Marks a node that the walk of the running scene has not reached.
constexpr size_t kNotDrawn = SIZE_MAX;

Placed* placeOf(DrawOrder& order, const Node* node) {
    // A binary search, so the order must already have been through sortByNode. The pointer
    // returned leads into the vector and holds only while that does not change.
    auto it = std::lower_bound(order.begin(), order.end(), node,
                               [](const Placed& p, const Node* n) { return p.node < n; });
    return it != order.end() && it->node == node ? &*it : nullptr;
}

// Numbers the nodes of the tree in the order they are drawn. Every node is walked (and its
// children sorted) whether or not a listener is on it, as drawing would.
void numberInDrawOrder(const Node* node, DrawOrder& order, size_t& next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on children sorted by z: those below 0 are drawn before their parent, the rest after
    // it. A node with leaf children at z -1, 0 and 2 numbers them 0, 2 and 3 and takes 1 itself.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    if (Placed* placed = placeOf(order, node)) placed->place = next;
    ++next;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

// Sorted by address, one entry a node.
void sortByNode(DrawOrder& order) {
    std::sort(order.begin(), order.end(),
              [](const Placed& a, const Placed& b) { return a.node < b.node; });
    // Several listeners on one node leave equal entries side by side after the sort; only one
    // stays, so the walk has a single place to fill in.
    order.erase(std::unique(order.begin(), order.end(),
                            [](const Placed& a, const Placed& b) { return a.node == b.node; }),
                order.end());
}

// Asked again before each callback, because an earlier callback may have unregistered or disabled
// a listener that is still in the list being walked.
bool live(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled();
}

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        Log::warning("addEventListener: the listener is already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    // Grows with each registration and settles the order between listeners on the same node.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

// Takes the listener off every touch it has claimed, so later phases of those touches do not reach
// it. An emptied list stays in the map until its touch ends or is cancelled.
void EventDispatcher::forgetClaims(EventListener* listener) {
    for (auto& claim : claims_) {
        auto& list = claim.second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const RefPtr<EventListener>& l) { return l.get() == listener; }),
                   list.end());
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // Erasing the entry may drop the last other reference, and the listener is still needed for
    // forgetClaims.
    RefPtr<EventListener> keep = *it;
    keep->registered_ = false;
    keep->node_ = nullptr;
    listeners_.erase(it);
    forgetClaims(keep.get());
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Walks a separate list, since each removal changes listeners_.
    for (EventListener* listener : getListenersForTarget(node)) removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForTargetRecursive(Node* node) {
    if (!node) return;
    removeEventListenersForTarget(node);
    for (Node* child : node->getChildren()) removeEventListenersForTargetRecursive(child);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> old;
    // The member list is emptied before any listener can be freed; `old` holds them all until the
    // claims are gone as well.
    old.swap(listeners_);
    for (auto& listener : old) {
        listener->registered_ = false;
        listener->node_ = nullptr;
    }
    claims_.clear();
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
    std::vector<EventListener*> found;
    for (const auto& listener : listeners_) {
        if (listener->node_ == node) found.push_back(listener.get());
    }
    return found;
}

// Builds the order afresh on each call from the scene as it stands: number the listeners' nodes by
// a walk of the tree, then sort from the highest place down. A button at place 3 is thus asked
// before a background at place 0. With no running scene the list is empty and nobody hears the
// event.
std::vector<EventListener*> EventDispatcher::listenersInPriorityOrder() const {
    std::vector<EventListener*> ordered;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || listeners_.empty()) return ordered;
    DrawOrder order;
    order.reserve(listeners_.size());
    for (const auto& listener : listeners_) order.push_back({listener->node_, kNotDrawn});
    sortByNode(order);
    size_t next = 0;
    numberInDrawOrder(scene, order, next);
    std::vector<std::pair<size_t, EventListener*>> placed;
    for (const auto& listener : listeners_) {
        const Placed* at = placeOf(order, listener->node_);
        // A listener whose node lies outside the running scene is left out. The node is asked
        // whether it is running only once the walk has found it.
        if (at && at->place != kNotDrawn && listener->node_->isRunning()) {
            placed.emplace_back(at->place, listener.get());
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;  // drawn later = on top = first
        // On the same node the listener registered first is asked first.
        return a.second->order_ < b.second->order_;
    });
    for (const auto& entry : placed) ordered.push_back(entry.second);
    return ordered;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    // Fixed before the first callback: a listener that a callback adds is not in this list and has
    // to wait for a later event.
    std::vector<EventListener*> ordered = listenersInPriorityOrder();
    // Keep every listener alive through the callbacks, whatever they unregister.
    std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
    std::vector<RefPtr<Touch>> keepTouches(touches.begin(), touches.end());
    // The one-by-one pass takes swallowed touches out of this copy, so the all-at-once listeners
    // get only the others.
    std::vector<Touch*> remaining = touches;
    dispatchOneByOne(phase, ordered, remaining);
    dispatchAllAtOnce(phase, ordered, remaining);
}

void EventDispatcher::dispatchOneByOne(TouchPhase phase, const std::vector<EventListener*>& ordered,
                                       std::vector<Touch*>& remaining) {
    std::vector<Touch*> unswallowed;
    for (Touch* touch : remaining) {
        bool swallowed = false;
        if (phase == TouchPhase::Began) {
            for (EventListener* base : ordered) {
                if (base->getType() != EventListener::Type::TouchOneByOne || !live(base)) continue;
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
                Event event(Event::Type::Touch);
                event.setCurrentTarget(listener->getSceneGraphNode());
                // A listener without onTouchBegan cannot claim, and so never hears the later
                // phases of the touch.
                bool claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
                // The callback may have unregistered or disabled its own listener; then no claim
                // is recorded, though the touch can still be swallowed below.
                if (claimed && live(listener)) claims_[touch->getId()].emplace_back(listener);
                if (claimed && listener->isSwallowTouches()) swallowed = true;
                // Stopping the event only ends this walk: a touch that was stopped but not
                // swallowed still goes on to the all-at-once listeners.
                if (swallowed || event.isStopped()) break;
            }
        } else {
            // After the start, only the claimants are asked, in the order they claimed. This is a
            // copy, since a callback that removes a listener edits the list in claims_.
            std::vector<RefPtr<EventListener>> claimants = claims_[touch->getId()];
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                // Erased before the callbacks run, so the id is free for a new touch; the copy
                // still serves this last phase.
                claims_.erase(touch->getId());
            }
            for (auto& base : claimants) {
                // A disabled claimant is passed over but keeps its claim, so it hears the touch
                // again if enabled before the end.
                if (!live(base.get())) continue;
                // The cast holds because only one-by-one listeners are ever put in claims_.
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
                Event event(Event::Type::Touch);
                event.setCurrentTarget(listener->getSceneGraphNode());
                auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                                 : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                              : listener->onTouchCancelled;
                if (callback) callback(touch, &event);
                if (listener->isSwallowTouches()) swallowed = true;
                if (swallowed || event.isStopped()) break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    remaining.swap(unswallowed);
}

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, const std::vector<EventListener*>& ordered,
                                        const std::vector<Touch*>& touches) {
    // When every touch was swallowed, the listeners are not called with an empty list.
    if (touches.empty()) return;
    for (EventListener* base : ordered) {
        if (base->getType() != EventListener::Type::TouchAllAtOnce || !live(base)) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        Event event(Event::Type::Touch);
        event.setCurrentTarget(listener->getSceneGraphNode());
        auto& callback = phase == TouchPhase::Began   ? listener->onTouchesBegan
                         : phase == TouchPhase::Moved ? listener->onTouchesMoved
                         : phase == TouchPhase::Ended ? listener->onTouchesEnded
                                                      : listener->onTouchesCancelled;
        // Each listener gets all remaining touches in a single call, the topmost node's listener
        // first, until one stops the event.
        if (callback) callback(touches, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    std::vector<EventListener*> ordered = listenersInPriorityOrder();
    // As with touches, holds the listeners until the last callback has returned, since one may
    // unregister another.
    std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
    for (EventListener* base : ordered) {
        if (base->getType() != EventListener::Type::Keyboard || !live(base)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        Event event(Event::Type::Keyboard);
        event.setCurrentTarget(listener->getSceneGraphNode());
        auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine

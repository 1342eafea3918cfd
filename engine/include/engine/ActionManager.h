// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, owned by the director (use Node::runAction and friends).
// Each frame steps, in the order they were added, the actions of running nodes that were
// added before the frame began; finished actions are stopped and dropped. The manager keeps
// the action and its node alive while it runs.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts action on target (retains both). An action already running is refused.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Removes the first / every action of target with tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    // First running action of target with tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    // Steps every eligible action by dt. frameStamp: the director's current frame number;
    // actions added during frame N (or after it, before N + 1 starts) first step in N + 1.
    void update(float dt, unsigned long frameStamp);
    // Tells the manager a new frame began (the director calls it before dispatching input).
    void beginFrame(unsigned long frameStamp) { currentFrame_ = frameStamp; }
    // Stops every action (director reset).
    void removeAllActions();

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        unsigned long addedFrame = 0;
        bool removed = false;
    };
    void removeEntry(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    int updating_ = 0;
    unsigned long currentFrame_ = 0;  // stamp of the frame in progress or last run
};

}  // namespace engine

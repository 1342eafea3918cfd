// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Run it with Node::runAction; the director's
// ActionManager steps it once per frame with the frame's dt until isDone(), then drops it.
// An action runs on one node at a time; use clone() to run the same on another.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Same action, not started, for another node.
    virtual Action* clone() const = 0;
    // Called once when the action starts on target (before the first step).
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0..1) of the action.
    virtual void update(float t);
    virtual bool isDone() const = 0;

    // The node the action runs on (null before start and after stop).
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace engine

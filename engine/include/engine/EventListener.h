// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Base of the listeners; register one with EventDispatcher. A listener hears events only
// while its node is part of the running scene and it is enabled.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node it is registered for (null when not registered).
    Node* getSceneGraphNode() const { return node_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    unsigned long order_ = 0;  // registration order
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Node.h"

namespace engine {

// Root of what the director shows. Window-sized (content size = visible size), anchor
// (0.5, 0.5) ignored for position, so it sits at (0, 0). Its name (setName; if empty, the name
// of its first child) appears in the "scene replaced" trace line.
class Scene : public Node {
public:
    // New window-sized scene, autoreleased.
    static Scene* create();
    // A new scene called name holding content (a screen's layer), or null when there is no
    // content: an empty scene would strand the player on a blank screen, and replacing the
    // running scene with null leaves it showing.
    static Scene* createWith(const std::string& name, Node* content);
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine

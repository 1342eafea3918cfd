// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Node.h"

namespace engine {

// A window-sized node to build screens on: content size = the director's visible size,
// anchor (0.5, 0.5) ignored for position, so a layer at (0, 0) covers the window.
class Layer : public Node {
public:
    // New layer, autoreleased.
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine

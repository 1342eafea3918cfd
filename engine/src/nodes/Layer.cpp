// SPDX-License-Identifier: MIT
#include "engine/Layer.h"

namespace engine {

// Makes a node that init sizes to the visible area once Node::init succeeds.
Layer* Layer::create() {
    return autoreleased(new Layer(), &Layer::init);
}

bool Layer::init() {
    if (!Node::init()) return false;
    fillVisibleArea();
    return true;
}

}  // namespace engine

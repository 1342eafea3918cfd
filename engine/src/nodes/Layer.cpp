// SPDX-License-Identifier: MIT
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

// Creates a node as large as the director's visible size. The centred anchor makes it turn and
// scale about its middle, while its position still places its origin corner.
Layer* Layer::create() {
    return autoreleased(new Layer(), &Layer::init);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine

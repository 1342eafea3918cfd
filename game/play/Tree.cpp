// SPDX-License-Identifier: MIT
#include "play/Tree.h"

#include "physics/Units.h"
#include "play/TreeSprite.h"

#include <box2d/box2d.h>

namespace vandrell {

namespace {

// Per-call motion of a tower of type; held = the rope holds on it.
engine::Vec2 motionOf(const Tree& tree, bool held) {
    switch (tree.type) {
        case kTreePlane: return {20.0f, 0.5f};
        case kTreeDrifting: return {-0.6f, -0.1f};
        case kTreeSinking:
            if (held) return {0.0f, -1.0f};
            // Once released, the tower rises one unit per call at pace 1 until it is back at its
            // origin height.
            return {0.0f, tree.position.y < tree.origin.y ? 1.0f : 0.0f};
        default: return {0.0f, 0.0f};
    }
}

}  // namespace

void Tree::update(float dt, b2Body* body, float pace) {
    const engine::Vec2 v = motionOf(*this, body != nullptr) * pace;
    position += v;
    if (body && dt > 0.0f) {
        // Dividing by dt turns this call's move into a speed, so a step of dt carries the body as
        // far as the tower moved; the dt test prevents a division by zero.
        body->SetLinearVelocity(b2Vec2(v.x / kPtmRatio / dt, v.y / kPtmRatio / dt));
    }
    if (sprite) {
        sprite->setPosition(position.x, position.y + sprite->getContentSize().height / 2.0f);
    }
}

void Tree::updateSprite(engine::Node* container, float screenX, float windowWidth) {
    // For a width of 480, sprites are dropped outside -480 to 960 and created strictly inside it;
    // exactly on a bound nothing changes.
    if (sprite && (screenX < -windowWidth || screenX > 2.0f * windowWidth)) {
        sprite->removeFromParent(true);
        sprite = nullptr;
    } else if (!sprite && container && screenX > -windowWidth && screenX < 2.0f * windowWidth) {
        sprite = TreeSprite::create(type);
        if (sprite) container->addChild(sprite, zOrderFor(type));
    }
}

int Tree::zOrderFor(int type) {
    if (type == kTreePlane) return 3;
    if (type == kTreeFinish) return 5;
    return 1;
}

}  // namespace vandrell

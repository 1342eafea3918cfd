// SPDX-License-Identifier: MIT
#include "engine/SpriteBatchNode.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

// A node that accepts just sprites with its own texture, so that drawing them in a row needs no
// texture change and DrawContext can merge them. The addChild forms lead to the one with a z
// order, which checks the child before the base class adds it. The capacity is a number that grows
// with the children; no memory is reserved for it here.
SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, size_t capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(fileName), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    return autoreleased(new SpriteBatchNode(), [&](SpriteBatchNode* batch) {
        return batch->initWithTexture(texture, capacity);
    });
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    // Without a texture there is nothing to compare sprites with, so initialisation fails.
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    capacity_ = std::max<size_t>(capacity, 1);
    return true;
}

bool SpriteBatchNode::accepts(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        Log::warning("SpriteBatchNode: only sprites can be added");
        return false;
    }
    // Compares texture objects, not image contents: the same picture loaded as a second texture is
    // refused.
    if (sprite->getTexture() != texture_.get()) {
        Log::warning("SpriteBatchNode: the sprite's texture is not the batch's texture");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder());
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    if (!child || !accepts(child)) return;
    // The base class still makes its own checks, such as refusing a sprite that already has a
    // parent; the count then stays as it was.
    Node::addChild(child, localZOrder);
    // Doubles when exceeded: with a capacity of 4, the fifth child raises it to 8.
    if (getChildrenCount() > capacity_) capacity_ = std::max(getChildrenCount(), capacity_ * 2);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

}  // namespace engine

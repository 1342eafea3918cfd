// SPDX-License-Identifier: MIT
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

// Pairs a texture with the rectangle to show from it, for sprites to copy. A null texture gives
// null instead of an empty frame, and creating from a file name covers the whole image.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    SpriteFrame* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    return autoreleased(frame);
}

SpriteFrame* SpriteFrame::create(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

}  // namespace engine

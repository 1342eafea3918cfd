// SPDX-License-Identifier: MIT
#include "engine/Sprite.h"

#include "engine/DrawContext.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// Draws a rectangle of a texture as a node. The create functions lead to initWithTexture, which
// centres the anchor and stores texture and rectangle; the setters replace them later. Both paths
// end in setTextureRect, which makes the node as large as the rectangle. draw passes these with
// the flips and the combined colour to DrawContext, and does nothing without a texture.
Rect wholeRect(const Texture2D* texture) {
    if (!texture) return Rect();
    Size size = texture->getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height);
}
}  // namespace

Sprite* Sprite::create() {
    return autoreleased(new Sprite(), &Sprite::init);
}

Sprite* Sprite::create(const std::string& fileName) {
    return autoreleased(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    return autoreleased(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return autoreleased(new Sprite(),
                        [&](Sprite* s) { return s->initWithTexture(texture, wholeRect(texture)); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return autoreleased(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return autoreleased(new Sprite(), [&](Sprite* s) {
        // A null frame gives an empty sprite that can receive a picture later, not a null result.
        return frame ? s->initWithTexture(frame->getTexture(), frame->getRect()) : s->init();
    });
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

// A null texture is accepted, and the sprite then stays blank until one is set.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    return initWithTexture(texture, wholeRect(texture));
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // The old rectangle belonged to the old texture, so the new one is shown whole. To show a
    // part, set the rectangle after the texture.
    setTextureRect(wholeRect(texture));
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(TextureCache::getInstance()->addImage(fileName));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // Keeps the anchor pivot and the bounding box in step with the picture. Drawing uses rect_, so
    // setting the content size by itself doesn't stretch the image.
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame keeps the current picture, unlike a null texture in setTexture, which clears
    // it.
    if (!frame) return;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

// The name goes to the texture cache as an image file, so the whole image is shown.
void Sprite::setSpriteFrame(const std::string& fileName) { setTexture(fileName); }

void Sprite::draw(DrawContext& context, const AffineTransform& transform, const Color4B& color) {
    if (!texture_) return;
    context.drawTexturedRect(texture_.get(), rect_, transform, color, flipX_, flipY_);
}

}  // namespace engine

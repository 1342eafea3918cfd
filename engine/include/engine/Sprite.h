// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteFrame;

// A textured rectangle. Content size = the texture rectangle's size (points = pixels); the
// anchor defaults to the centre. Colour tints the texels, opacity multiplies their alpha.
class Sprite : public Node {
public:
    // Empty sprite (no texture, size 0), autoreleased.
    static Sprite* create();
    // Sprite of a whole image file, resolved through FileUtils and loaded through the texture
    // cache. Never null: a missing file logs one warning and gives an empty sprite.
    static Sprite* create(const std::string& fileName);
    // Sprite of a rectangle (pixels, origin top-left) of an image file.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    // Sprite of a whole texture; null texture gives an empty sprite.
    static Sprite* createWithTexture(Texture2D* texture);
    // Sprite of a rectangle of texture. The rectangle may be larger than the texture: with
    // Repeat wrapping the image is tiled.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithFile(const std::string& fileName);

    // Shows the whole of texture; content size follows.
    virtual void setTexture(Texture2D* texture);
    // Shows the whole of an image file (through the texture cache).
    void setTexture(const std::string& fileName);
    Texture2D* getTexture() const { return texture_.get(); }
    // Shows rect (pixels, origin top-left) of the current texture; content size = rect size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    // Shows frame's texture and rectangle.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Shows a whole image file (same as setTexture(fileName)).
    void setSpriteFrame(const std::string& fileName);

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(DrawContext& context, const AffineTransform& transform,
              const Color4B& color) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine

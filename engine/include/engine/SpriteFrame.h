// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

// A rectangle of a texture (pixels, origin at the texture's top-left) that a sprite can show.
class SpriteFrame : public Ref {
public:
    // Frame of texture (retained) at rect, autoreleased. A null texture gives null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // Frame of a whole image file (through the texture cache). Never null: a missing file
    // gives a frame of an empty texture.
    static SpriteFrame* create(const std::string& fileName);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }

protected:
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

}  // namespace engine

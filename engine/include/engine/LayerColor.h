// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Color4B.h"
#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour. Its alpha is the node's opacity (setOpacity changes it).
class LayerColor : public Layer {
public:
    // Window-sized layer of color, autoreleased.
    static LayerColor* create(const Color4B& color);
    // Layer of color with the given size in points, autoreleased.
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(DrawContext& context, const AffineTransform& transform,
              const Color4B& color) override;

protected:
    LayerColor() = default;
};

}  // namespace engine

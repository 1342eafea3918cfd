// SPDX-License-Identifier: MIT
#include "engine/LayerColor.h"

#include "engine/DrawContext.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawContext& context, const AffineTransform& transform,
                      const Color4B& color) {
    const Size& size = getContentSize();
    context.drawSolidRect(Rect(0.0f, 0.0f, size.width, size.height), transform, color);
}

}  // namespace engine

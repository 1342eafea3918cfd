// SPDX-License-Identifier: MIT
#include "engine/LayerColor.h"

#include "engine/DrawContext.h"

namespace engine {

// A layer that fills its content size with one colour. The RGB part is stored as the node's colour
// and alpha as its opacity, so parents' tint and fading reach it like other nodes; draw receives
// the combined result. Without a given size it keeps the one set by Layer::init.
LayerColor* LayerColor::create(const Color4B& color) {
    return autoreleased(new LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color);
    });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return autoreleased(new LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // Has to follow the base initialisation, which sets the visible size and would overwrite this
    // one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawContext& context, const AffineTransform& transform,
                      const Color4B& color) {
    const Size& size = getContentSize();
    context.drawSolidRect(Rect(0.0f, 0.0f, size.width, size.height), transform, color);
}

}  // namespace engine

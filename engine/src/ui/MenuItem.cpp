// SPDX-License-Identifier: MIT
#include "engine/MenuItem.h"

#include "engine/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return autoreleased(new MenuItem(), [&](MenuItem* item) {
        return item->initWithCallback(callback);
    });
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (a popup closing itself): keep it alive until done,
    // and keep the callback itself alive too in case it replaces itself.
    RefPtr<MenuItem> guard(this);
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && selected_) unselected();
}

bool MenuItem::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // An item without area (an image that failed to load) is not there to be touched.
    if (size.width <= 0.0f || size.height <= 0.0f) return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

}  // namespace engine

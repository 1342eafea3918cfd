// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// Called when an item is activated; sender is the item.
using MenuCallback = std::function<void(Ref* sender)>;

// Something a Menu can hold: a node that can be selected (finger down on it) and activated
// (finger released on it). Anchor (0.5, 0.5). Hit-testing uses the item's own content
// rectangle in its own space, so rotation and scale are honoured.
class MenuItem : public Node {
public:
    // Item with no picture, autoreleased.
    static MenuItem* create(const MenuCallback& callback = MenuCallback());
    bool initWithCallback(const MenuCallback& callback);

    // Runs the callback (if any and the item is enabled). The menu calls it on release.
    virtual void activate();
    // Shows the pressed state. The menu calls it when a touch goes down on or back onto it.
    virtual void selected();
    // Back to the normal state.
    virtual void unselected();
    bool isSelected() const { return selected_; }

    // A disabled item takes no touches and its callback does not run.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    // True when worldPoint lies inside the content rectangle (edges included).
    bool hitTest(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;

// Holds menu items and turns touches into their select/activate calls. Window-sized layer;
// place it at (0, 0) and position the items in its space.
//
// Touch rules (one touch at a time):
// - A touch that begins on an enabled, visible item selects it and is swallowed: nothing drawn
//   beneath hears it. Items are hit-tested in their own (rotated, scaled) space; the top-most
//   item (last in draw order) wins. A touch that begins on no item passes through.
// - Moving off that item unselects it; moving back onto it selects it again.
// - Releasing on it unselects it and then runs its callback; releasing elsewhere or a cancel
//   only unselects.
// - A menu that is invisible, disabled, or has an invisible ancestor takes no touches.
// So a full-window item without a callback takes every touch that reaches it (a modal popup).
class Menu : public Layer {
public:
    // Empty menu, autoreleased.
    static Menu* create();
    // Menu of items, in order (null entries are skipped).
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* create(std::initializer_list<MenuItem*> items);
    // Menu::create(a, b, c) and the nullptr-terminated Menu::create(a, b, nullptr).
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray(std::vector<MenuItem*>{first, toItem(rest)...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // Children that are not MenuItems are drawn but ignored by the touch rules.

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The item the current touch selected, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;

private:
    friend class WidgetTouch;  // hands it the touches

    static MenuItem* toItem(MenuItem* item) { return item; }
    static MenuItem* toItem(std::nullptr_t) { return nullptr; }

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    // The top-most enabled, visible item under worldPoint, or null.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    // The item the tracked touch began on (kept alive even if a callback removes it).
    RefPtr<MenuItem> selectedItem_;
    int trackedTouchId_ = -1;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine

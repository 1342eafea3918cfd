// SPDX-License-Identifier: MIT
#include "engine/Menu.h"

#include "WidgetTouch.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

// An empty list goes the same way as a filled one, so a menu without items is valid and can be
// given children later.
Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return autoreleased(new Menu(), [&](Menu* menu) {
        return menu->initWithArray(items);
    });
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    for (MenuItem* item : items) {
        // Null entries are skipped, so one item that could not be made does not cost the menu its
        // other items.
        if (item) addChild(item);
    }
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    WidgetTouch::listen(this, listener_);
}

// The listener goes first, so no touch can arrive during the rest of the clean-up. A press still
// under way is dropped without activating its item, and clearing tracking_ lets the menu take a
// new touch if it enters a scene again.
void Menu::onExit() {
    WidgetTouch::stopListening(listener_);
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    tracking_ = false;
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Reverse draw order: what is drawn last lies on top and wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One finger at a time: while a touch is tracked, a second one is turned down here and the
    // later handlers ignore its id.
    if (tracking_ || !enabled_ || !WidgetTouch::isShownInTree(this)) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    trackedTouchId_ = touch->getId();
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_ || !selectedItem_) return;
    MenuItem* item = selectedItem_.get();
    // The item may have been taken out of the menu during the press; selectedItem_ keeps it alive,
    // but it no longer counts as touched. Sliding off and back on deselects and selects it again.
    bool over = item->getParent() == this && item->isEnabled() &&
                item->hitTest(touch->getLocation());
    if (over && !item->isSelected()) item->selected();
    if (!over && item->isSelected()) item->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    tracking_ = false;
    // All tracking state is cleared before activate(), because the callback may remove this menu
    // or its items. The local reference keeps the item alive until then. A disabled item needs no
    // test here, since activate() ignores it.
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    if (!item) return;
    bool over = item->getParent() == this && item->hitTest(touch->getLocation());
    item->unselected();
    if (over) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

}  // namespace engine

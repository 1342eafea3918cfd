// SPDX-License-Identifier: MIT
#include "engine/MenuItemSprite.h"

#include "engine/Log.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected,
                                       const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    return autoreleased(new MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normal, selected, disabled, callback);
    });
}

// The normal picture is checked before anything is set up, as the item takes its size from it. The
// selected and disabled ones may be null.
bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const MenuCallback& callback) {
    if (!normal || !initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three picture members, so the same steps serve them all.
// Passing the picture already in the slot must return first, or its parent, this very item, would
// get it refused as belonging elsewhere.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    if (image == slot) return;
    if (image && image->getParent()) {
        // A node can have one parent only; taking it from elsewhere would break that owner.
        Log::warning("menu item image already has a parent: not used");
        return;
    }
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    // With its lower left corner at the origin, the picture starts where the rectangle tested by
    // hitTest() starts.
    image->setAnchorPoint(Vec2(0.0f, 0.0f));
    image->setPosition(Vec2(0.0f, 0.0f));
    addChild(image, zOrder);
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;  // an item always has a normal picture
    replaceImage(normal_, image, 0);
    // The touch area follows the normal picture, even while one of another size is shown.
    setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image, 0);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, 0);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base class goes first, because updateImagesVisibility() reads the state it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Shows one picture and hides the others. Disabled wins over selected: a disabled item with no
// disabled picture shows the normal one, even if a selected picture exists.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine

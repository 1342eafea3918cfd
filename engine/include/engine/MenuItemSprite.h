// SPDX-License-Identifier: MIT
#pragma once

#include "engine/MenuItem.h"

namespace engine {

// A menu item drawn by any nodes: a normal one, a selected one shown while pressed, and an
// optional disabled one. The item retains them as children placed at its origin (their anchor
// is set to (0, 0)); its content size is the normal node's. A missing selected node keeps the
// normal one visible while pressed.
class MenuItemSprite : public MenuItem {
public:
    // Autoreleased; normal must not be null (gives null then).
    static MenuItemSprite* create(Node* normal, Node* selected,
                                  const MenuCallback& callback = MenuCallback());
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const MenuCallback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                              const MenuCallback& callback);

    // Replace a picture; the old node is removed. The content size follows the normal node.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImagesVisibility();

    // Children of this item (retained through the tree).
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine

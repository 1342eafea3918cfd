// SPDX-License-Identifier: MIT
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile,
                                     const std::string& selectedFile,
                                     const MenuCallback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile,
                                     const std::string& selectedFile,
                                     const std::string& disabledFile,
                                     const MenuCallback& callback) {
    return autoreleased(new MenuItemImage(), [&](MenuItemImage* item) {
        return item->initWithNormalImage(normalFile, selectedFile, disabledFile, callback);
    });
}

// Only the normal picture is required: if its sprite is null, initWithNormalSprite() refuses and
// initialisation fails. The other two file names may be empty, which leaves their slots without a
// picture.
bool MenuItemImage::initWithNormalImage(const std::string& normalFile,
                                        const std::string& selectedFile,
                                        const std::string& disabledFile,
                                        const MenuCallback& callback) {
    Node* normal = Sprite::create(normalFile);
    // A null picture is a valid state: updateImagesVisibility() then keeps showing the normal one
    // while the item is pressed.
    Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Node* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return initWithNormalSprite(normal, selected, disabled, callback);
}

void MenuItemImage::setNormalImage(const std::string& file) {
    // The Sprite pointer selects the Node overload, which ignores null, so a failed load leaves
    // the present normal picture in place.
    setNormalImage(Sprite::create(file));
}

// Unlike the normal picture, a null sprite here empties the slot: the old selected picture is
// removed and presses show the normal one.
void MenuItemImage::setSelectedImage(const std::string& file) {
    setSelectedImage(Sprite::create(file));
}

void MenuItemImage::setDisabledImage(const std::string& file) {
    setDisabledImage(Sprite::create(file));
}

}  // namespace engine

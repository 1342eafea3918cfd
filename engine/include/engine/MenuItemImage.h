// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/MenuItemSprite.h"

namespace engine {

// A menu item of image files: a sprite per state, loaded through the texture cache. A missing
// file gives an empty sprite (the engine logs it); the item then has size 0 and takes no touch.
class MenuItemImage : public MenuItemSprite {
public:
    // Autoreleased; never null.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const MenuCallback& callback = MenuCallback());
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const MenuCallback& callback);
    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, const MenuCallback& callback);

    // Replace a picture by a node (inherited) or by an image file.
    using MenuItemSprite::setNormalImage;
    using MenuItemSprite::setSelectedImage;
    using MenuItemSprite::setDisabledImage;
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);

protected:
    MenuItemImage() = default;
};

}  // namespace engine

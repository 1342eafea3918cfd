// SPDX-License-Identifier: MIT
#include "screens/HatSelectBox.h"

#include <string>

#include "base/Common.h"
#include "base/TextPlate.h"
#include "engine/Color4B.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace vandrell {

// Builds one hat picture scaled to the tile's width, hangs lock, price, coin and check on it, and
// sets what shows from the player's hat state in Common. initWithHat has to add the parts before
// it calls updateDesign, which uses their pointers untested. The parts start in the locked look,
// and updateDesign hides them once the hat is owned, so calling it again after a purchase is
// enough.
HatSelectBox* HatSelectBox::create(const engine::Size& size, int hat, int price) {
    return engine::autoreleased(new HatSelectBox(), [&](HatSelectBox* box) {
        return box->initWithHat(size, hat, price);
    });
}

bool HatSelectBox::initWithHat(const engine::Size& size, int newHat, int price) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 0, 0, 0))) return false;
    setCascadeOpacityEnabled(false);  // invisible itself, not its hat
    setIgnoreAnchorPointForPosition(false);
    setContentSize(size);
    hat = newHat;
    hatImage = Common::addSprite(this, "hat/" + std::to_string(hat) + ".png",
                                 engine::Vec2(0.5f * size.width, 0.5f * size.height), 0);
    float imageWidth = hatImage->getContentSize().width;
    // A width of 0 would divide by zero, so such an image keeps its scale. A 302-wide image in a
    // 211.4-point tile gets 0.7 on both axes.
    if (imageWidth > 0.0f) hatImage->setScale(size.width / imageWidth);
    addParts(price);
    updateDesign();
    return true;
}

void HatSelectBox::addParts(int price) {
    engine::Size image = hatImage->getContentSize();
    coinIcon = Common::addSprite(hatImage, "icon_coin_small.png",
                                 engine::Vec2(0.45f * image.width, 0.1f * image.height), 3);
    priceLabel = engine::Label::createWithTTF(std::to_string(price), "icielpanton-light.otf",
                                              30.0f, engine::TextHAlignment::Left);
    // Anchored at its left edge, so a longer price grows away from the coin icon.
    priceLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    priceLabel->setPosition(0.55f * image.width, 0.1f * image.height);
    priceLabel->setTextColor(engine::Color4B(77, 106, 134, 255));
    priceLabel->enableOutline(engine::Color4B(255, 255, 0, 255), 1);
    TextPlate::fit(priceLabel);
    hatImage->addChild(priceLabel, 3);
    lock = Common::addSprite(hatImage, "hat/hat_shop_lock.png",
                             engine::Vec2(0.5f * image.width, 0.5f * image.height), 1);
    lock->setOpacity(kLockOpacity);
    check = Common::addSprite(hatImage, "check.png",
                              engine::Vec2(0.8f * image.width, 0.8f * image.height), 2);
    check->setScale(0.5f);
    check->setVisible(false);
}

void HatSelectBox::updateDesign() {
    // Set both ways and before the early return, because the mark must also go when another hat is
    // put on.
    check->setVisible(Common::hatSelect() == hat);
    if (!Common::isHatUnlock(hat)) return;
    lock->setVisible(false);
    priceLabel->setVisible(false);
    coinIcon->setVisible(false);
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "play/CoinLayer.h"

#include "base/Common.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace vandrell {

CoinLayer* CoinLayer::create() {
    return engine::autoreleased(new CoinLayer(), &CoinLayer::init);
}

CoinLayer::~CoinLayer() = default;

bool CoinLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    setIgnoreAnchorPointForPosition(false);  // placed by its centre
    addDesign();
    updateCoin();
    return true;
}

// The icon's lower left corner is the panel's; the balance follows kEdgeGap points right of it.
void CoinLayer::addDesign() {
    engine::Sprite* icon = engine::Sprite::create("icon_coin.png");
    engine::Size size = icon->getContentSize();
    icon->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(icon);
    balanceLabel = engine::Label::createWithTTF("Best", "icielpanton-light.otf", 40.0f,
                                                engine::TextHAlignment::Left);
    balanceLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    balanceLabel->setPosition(icon->getPositionX() + size.width / 2.0f + kEdgeGap, kHeight / 2.0f);
    balanceLabel->setTextColor(engine::Color4B(40, 40, 40, 255));
    // The dark digits sit on a dark sky; a light rim keeps them readable, and at 3 points
    // its soft outer edge lies clear of the letters.
    balanceLabel->enableOutline(engine::Color4B(255, 244, 224, 255), 3);
    addChild(balanceLabel);
}

void CoinLayer::updateCoin() {
    balanceLabel->setString(engine::UserDefault::getInstance()->getStringForKey(Common::kCoin, "0"));
    fitBalance();
}

void CoinLayer::keepInWindow() {
    inWindow = true;
    fitBalance();
}

// The label keeps its left end; the window's edge is taken into this panel's own space. The
// gameplay scene's panel has room and is left alone.
void CoinLayer::fitBalance() {
    if (!inWindow) return;
    balanceLabel->setScale(1.0f);
    const float windowRight = engine::Director::getInstance()->getVisibleSize().width;
    const float room = convertToNodeSpace(engine::Vec2(windowRight - kEdgeGap, 0.0f)).x -
                       balanceLabel->getPositionX();
    const float width = balanceLabel->getContentSize().width;
    if (width > room && room > 0.0f) balanceLabel->setScale(room / width);
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "CoinLayer.h"

#include "Common.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

CoinLayer* CoinLayer::create() {
    CoinLayer* layer = new CoinLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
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

// The icon's lower left corner is the panel's; the balance follows 6 points right of it.
void CoinLayer::addDesign() {
    engine::Sprite* icon = engine::Sprite::create("icon_coin.png");
    engine::Size size = icon->getContentSize();
    icon->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(icon);
    balanceLabel = engine::Label::createWithTTF("Best", "icielpanton-light.otf", 40.0f,
                                                engine::TextHAlignment::Left);
    balanceLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    balanceLabel->setPosition(icon->getPositionX() + size.width / 2.0f + 6.0f, kHeight / 2.0f);
    balanceLabel->setTextColor(engine::Color4B(40, 40, 40, 255));
    // The dark digits sit on a dark sky; a light rim keeps them readable.
    balanceLabel->enableOutline(engine::Color4B(255, 244, 224, 255), 2);
    addChild(balanceLabel);
}

void CoinLayer::updateCoin() {
    balanceLabel->setString(engine::UserDefault::getInstance()->getStringForKey(Common::kCoin, "0"));
}

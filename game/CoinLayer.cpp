/*
 * Builds a panel of fixed size holding a coin icon; create() runs init(), which sets the size
 * before adding the icon, and returns null on failure.
 */
#include "CoinLayer.h"

#include "engine/Sprite.h"
#include "engine/UserDefault.h"

#include "Common.h"

CoinLayer* CoinLayer::create() {
    CoinLayer* layer = new CoinLayer();
    if (!layer->init()) {
        // Gives up the reference from new, so a layer that failed to initialise is freed.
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

void CoinLayer::addDesign() {
    engine::Sprite* icon = engine::Sprite::create("icon_coin.png");
    engine::Size size = icon->getContentSize();
    icon->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(icon);
}

void CoinLayer::updateCoin() {}

#include "GameOverLayer.h"

#include "Common.h"
#include "engine/Color4B.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"

GameOverLayer* GameOverLayer::create() {
    GameOverLayer* layer = new GameOverLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameOverLayer::init() {
    if (!engine::Layer::init()) return false;
    addDesign();
    return true;
}

// Modal from the start: touches no longer reach the level or its pause button.
void GameOverLayer::addDesign() {
    Common::addOverlayMenu(this);
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150)), 0);
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    Common::addSprite(this, "over_title.png", engine::Vec2(0.5f * win.width, 0.75f * win.height),
                      0);
}

// SPDX-License-Identifier: MIT
#include "GameOverLayer.h"

#include "PopupLayout.h"
#include "engine/MenuItemImage.h"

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
    PopupLayout::addDimmedTitle(this, "over_title.png");
    PopupLayout::addButtons(
        this, {PopupLayout::button("p_icon_exit", 0.4f, [] { PopupLayout::openMainMenu(); }),
               PopupLayout::button("p_icon_replay", 0.6f, [] { PopupLayout::openShop(); })});
    PopupLayout::countEndedRun(this);
    PopupLayout::addBackToMainMenu(this);
}

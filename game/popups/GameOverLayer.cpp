// SPDX-License-Identifier: MIT
#include "GameOverLayer.h"

#include "PopupLayout.h"
#include "ScreenControls.h"
#include "engine/MenuItemImage.h"

GameOverLayer* GameOverLayer::create() {
    return engine::autoreleased(new GameOverLayer(), &GameOverLayer::init);
}

bool GameOverLayer::init() {
    if (!engine::Layer::init()) return false;
    addDesign();
    return true;
}

// Modal from the start: touches no longer reach the level or its pause button.
void GameOverLayer::addDesign() {
    PopupLayout::addDimmedTitle(this, "over_title.png");
    ScreenControls::addMenu(
        this, {PopupLayout::button("p_icon_exit", 0.4f, ScreenControls::openMainMenu),
               PopupLayout::button("p_icon_replay", 0.6f, ScreenControls::openShop)},
        0);
    PopupLayout::countEndedRun(this);
    ScreenControls::onBackKey(this, ScreenControls::openMainMenu);
}

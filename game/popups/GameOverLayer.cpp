// SPDX-License-Identifier: MIT
#include "popups/GameOverLayer.h"

#include "base/Navigation.h"
#include "base/ScreenControls.h"
#include "engine/MenuItemImage.h"
#include "popups/PopupLayout.h"

namespace vandrell {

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
        this, {PopupLayout::button("p_icon_exit", 0.4f, [] { Navigation::get().openMainMenu(); }),
               PopupLayout::button("p_icon_replay", 0.6f, [] { Navigation::get().openShop(); })},
        0);
    PopupLayout::countEndedRun(this);
    ScreenControls::onBackKey(this, [] { Navigation::get().openMainMenu(); });
}

}  // namespace vandrell

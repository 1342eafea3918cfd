// SPDX-License-Identifier: MIT
#include "PauseLayer.h"

#include "PopupLayout.h"
#include "engine/MenuItemImage.h"

PauseLayer* PauseLayer::create() {
    PauseLayer* layer = new PauseLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PauseLayer::init() {
    if (!engine::Layer::init()) return false;
    addDesign();
    return true;
}

// Modal from the start: touches no longer reach the level or its pause button.
void PauseLayer::addDesign() {
    PopupLayout::addDimmedTitle(this, "p_title.png");
    PopupLayout::addButtons(
        this, {PopupLayout::button("p_icon_exit", 0.3f, [] { PopupLayout::openMainMenu(); }),
               PopupLayout::button("p_icon_play", 0.5f, [this] { resume(); }),
               PopupLayout::button("p_icon_replay", 0.7f, [] { PopupLayout::openShop(); })});
}

// The popup may be released by its removal: nothing of it is touched afterwards.
void PauseLayer::resume() {
    if (resumeFunc) resumeFunc();
    removeFromParent(true);
}

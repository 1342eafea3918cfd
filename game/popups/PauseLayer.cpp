// SPDX-License-Identifier: MIT
#include "popups/PauseLayer.h"

#include "base/Navigation.h"
#include "base/ScreenControls.h"
#include "engine/MenuItemImage.h"
#include "popups/PopupLayout.h"

namespace vandrell {

PauseLayer* PauseLayer::create() {
    return engine::autoreleased(new PauseLayer(), &PauseLayer::init);
}

bool PauseLayer::init() {
    if (!engine::Layer::init()) return false;
    addDesign();
    return true;
}

// Modal from the start: touches no longer reach the level or its pause button.
void PauseLayer::addDesign() {
    PopupLayout::addDimmedTitle(this, "p_title.png");
    ScreenControls::addMenu(
        this, {PopupLayout::button("p_icon_exit", 0.3f, [] { Navigation::get().openMainMenu(); }),
               PopupLayout::button("p_icon_play", 0.5f, [this] { resume(); }),
               PopupLayout::button("p_icon_replay", 0.7f, [] { Navigation::get().openShop(); })},
        0);
}

// The popup may be released by its removal: nothing of it is touched afterwards.
void PauseLayer::resume() {
    if (resumeFunc) resumeFunc();
    removeFromParent(true);
}

}  // namespace vandrell

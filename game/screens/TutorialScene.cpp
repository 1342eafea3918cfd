// SPDX-License-Identifier: MIT
#include "screens/TutorialScene.h"

#include "base/Common.h"
#include "base/Navigation.h"
#include "base/ScreenControls.h"
#include "engine/Director.h"

namespace vandrell {

engine::Scene* TutorialScene::createScene() {
    return engine::Scene::createWith("tutorial", create());
}

TutorialScene* TutorialScene::create() {
    return engine::autoreleased(new TutorialScene(), &TutorialScene::init);
}

// The button's menu is added after the picture at the same z-order, so it is drawn above it.
bool TutorialScene::init() {
    if (!engine::Layer::init()) return false;
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    Common::addSprite(this, "tutorial.jpg", engine::Vec2(0.5f * win.width, 0.5f * win.height), 0);
    ScreenControls::addMenu(
        this, {ScreenControls::playButton([] { Navigation::get().openRun(); })}, 0);
    return true;
}

}  // namespace vandrell

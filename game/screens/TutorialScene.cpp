// SPDX-License-Identifier: MIT
#include "TutorialScene.h"

#include "Common.h"
#include "GamePlayScene.h"
#include "ScreenControls.h"
#include "engine/Director.h"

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
    ScreenControls::addMenu(this, {ScreenControls::playButton([] {
                                engine::Director::getInstance()->replaceScene(
                                    GamePlayScene::createScene());
                            })},
                            0);
    return true;
}

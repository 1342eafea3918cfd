// SPDX-License-Identifier: MIT
#include "screens/ScreenScenes.h"

#include "base/Common.h"
#include "base/Navigation.h"
#include "base/ScreenControls.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "screens/HatSelectScene.h"
#include "screens/LevelSelectScene.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

namespace vandrell {

namespace {

// z-order at which the main menu adds its popups.
constexpr int kZPopup = 200;

// popup over the menu's background, alone in a new scene called name.
template <typename Popup>
engine::Scene* popupScene(const char* name, Popup* popup) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    Common::addSprite(scene, "m_background.jpg", engine::Vec2(0.5f * win.width, 0.5f * win.height),
                      0);
    if (popup) {
        popup->setFuncClose([] { Navigation::get().openMainMenu(); });
        scene->addChild(popup, kZPopup);
    }
    return scene;
}

}  // namespace

void ScreenScenes::registerAll() {
    engine::SceneRegistry::add("shop", [] { return ShopScene::createScene(); });
    engine::SceneRegistry::add("tutorial", [] { return TutorialScene::createScene(); });
    engine::SceneRegistry::add("levels",
                               [] { return popupScene("levels", LevelSelectScene::create()); });
    engine::SceneRegistry::add("hats", [] {
        Common::unlockHat(1);  // as the menu that opens the shop does
        HatSelectScene* popup = HatSelectScene::create();
        if (popup) popup->setFuncSelectHat([] {});
        return popupScene("hats", popup);
    });
}

}  // namespace vandrell

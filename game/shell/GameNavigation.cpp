// SPDX-License-Identifier: MIT
#include "shell/GameNavigation.h"

#include "editor/DayCity.h"
#include "editor/EditorScene.h"
#include "engine/Director.h"
#include "play/GamePlayScene.h"
#include "screens/MainMenuScene.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

namespace vandrell {

namespace {
// The director ignores a null scene: a screen that cannot be made leaves the running one.
void show(engine::Scene* scene) { engine::Director::getInstance()->replaceScene(scene); }
}  // namespace

void GameNavigation::openMainMenu() { show(MainMenuScene::createScene()); }

void GameNavigation::openShop() { show(ShopScene::createScene()); }

void GameNavigation::openTutorial() { show(TutorialScene::createScene()); }

void GameNavigation::openRun() { show(GamePlayScene::createScene()); }

void GameNavigation::openEditor() { show(EditorScene::createScene()); }

void GameNavigation::openCityOfTheDay() { DayCity::open(); }

}  // namespace vandrell

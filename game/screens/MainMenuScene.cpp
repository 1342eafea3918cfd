#include "MainMenuScene.h"

engine::Scene* MainMenuScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (MainMenuScene* layer = create()) scene->addChild(layer);
    return scene;
}

MainMenuScene* MainMenuScene::create() {
    MainMenuScene* layer = new MainMenuScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MainMenuScene::init() { return engine::Layer::init(); }

#include "TutorialScene.h"

engine::Scene* TutorialScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (TutorialScene* layer = create()) scene->addChild(layer);
    return scene;
}

TutorialScene* TutorialScene::create() {
    TutorialScene* layer = new TutorialScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TutorialScene::init() { return engine::Layer::init(); }

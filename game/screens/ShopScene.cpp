#include "ShopScene.h"

engine::Scene* ShopScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (ShopScene* layer = create()) scene->addChild(layer);
    return scene;
}

ShopScene* ShopScene::create() {
    ShopScene* layer = new ShopScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ShopScene::init() { return engine::Layer::init(); }

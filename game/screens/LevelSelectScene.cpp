#include "LevelSelectScene.h"

LevelSelectScene* LevelSelectScene::create() {
    LevelSelectScene* layer = new LevelSelectScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LevelSelectScene::init() { return engine::Layer::init(); }

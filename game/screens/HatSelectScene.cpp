#include "HatSelectScene.h"

HatSelectScene* HatSelectScene::create() {
    HatSelectScene* layer = new HatSelectScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HatSelectScene::init() { return engine::Layer::init(); }

// SPDX-License-Identifier: MIT
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

// Creates a node of the director's visible size, centred like a layer, to hold other nodes.
// createWith also names it and adds the given content, and returns null without creating a scene
// when there is no content.
Scene* Scene::create() {
    return autoreleased(new Scene(), &Scene::init);
}

Scene* Scene::createWith(const std::string& name, Node* content) {
    if (!content) return nullptr;
    Scene* scene = create();
    scene->setName(name);
    scene->addChild(content);
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/Scene.h"

namespace engine {

// Builds a scene through autoreleased with init as its second step, fills the visible area there,
// and turns down null content before creating anything.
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
    fillVisibleArea();
    return true;
}

}  // namespace engine

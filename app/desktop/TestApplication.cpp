// SPDX-License-Identifier: MIT
#include "TestApplication.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SceneRegistry.h"

namespace desktop {

// Sets the frame interval, the design size and the search paths before it creates the scene,
// because a scene may read the visible size or load files while it is being built.
bool TestApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ExactFit);
    director->getFileUtils()->setSearchPaths({"res", "fonts", "data"});
    engine::Scene* scene = engine::SceneRegistry::create("test");
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

}  // namespace desktop

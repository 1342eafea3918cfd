#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

// Placeholder until the screen is built: an empty layer in its own scene.
class TutorialScene : public engine::Layer {
public:
    // A new scene holding a new TutorialScene.
    static engine::Scene* createScene();
    // The layer, autoreleased, or null when it cannot be initialised.
    static TutorialScene* create();

    bool init() override;

protected:
    TutorialScene() = default;
};

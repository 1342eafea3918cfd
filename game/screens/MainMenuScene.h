#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

// Placeholder until the screen is built: an empty layer in its own scene.
class MainMenuScene : public engine::Layer {
public:
    // A new scene holding a new MainMenuScene.
    static engine::Scene* createScene();
    // The layer, autoreleased, or null when it cannot be initialised.
    static MainMenuScene* create();

    bool init() override;

protected:
    MainMenuScene() = default;
};

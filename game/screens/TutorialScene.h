// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace vandrell {

// The picture that explains the game, shown before every run of level 1, with a play button
// that starts the run. Silent: it starts no music (the shop's keeps playing), plays no sound,
// has no back key and changes nothing in the store, so the power-ups bought in the shop reach
// the run.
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

}  // namespace vandrell

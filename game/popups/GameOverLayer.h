#pragma once

#include "engine/Layer.h"

// The popup laid over a lost run. For now a stand-in: it dims the frozen level, shows the
// game-over title and takes every touch; its buttons come later. The scene adds it at z-order
// 200 and never removes it: it lives until the scene is replaced.
class GameOverLayer : public engine::Layer {
public:
    // The popup, autoreleased, or null when the layer cannot be initialised.
    static GameOverLayer* create();

    bool init() override;
    // Lays out the dimmer, the title and the touch blocker.
    void addDesign();

protected:
    GameOverLayer() = default;
};

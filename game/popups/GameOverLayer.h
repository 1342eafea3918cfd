// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Layer.h"

namespace vandrell {

// The popup laid over a lost run: it dims the frozen level, shows the game-over title and
// offers exit (a new main menu) and replay (a new power-up shop for the same level); the back
// key leads to the main menu too. Building it counts the ended run and, every third one until
// the player has answered, lays the rate popup over it. The scene adds it at z-order 200; it
// lives until the scene is replaced.
class GameOverLayer : public engine::Layer {
public:
    // The popup, autoreleased, or null when the layer cannot be initialised.
    static GameOverLayer* create();

    bool init() override;
    // Lays out the popup, counts the run, may add the rate popup, installs the back key.
    void addDesign();

protected:
    GameOverLayer() = default;
};

}  // namespace vandrell

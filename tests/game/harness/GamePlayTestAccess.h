// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "effects/RunEffects.h"
#include "engine/Label.h"
#include "play/CoinPatterns.h"
#include "play/GamePlayScene.h"
#include "play/PowerUp.h"

namespace vandrell {

// What only tests read of a run: a friend of GamePlayScene, so that the scene's public face is
// what the game itself uses. Holds the scene for the length of one expression:
// GamePlayTestAccess(scene).getRunCoins().
class GamePlayTestAccess {
public:
    explicit GamePlayTestAccess(const GamePlayScene* scene) : scene_(*scene) {}

    bool isCharacterBroken() const { return scene_.characterBroken; }
    int getRunCoins() const { return scene_.runCoins; }
    const PowerUp& getPowerUp() const { return scene_.powerUp; }
    engine::Label* getTimeLabel() const { return scene_.timeLabel; }
    // Calls of the contact callback so far.
    int getGameOverCalls() const { return scene_.gameOverCalls; }
    float getRopeTimer() const { return scene_.ropeTimer; }
    const std::vector<b2Body*>& getBottomStrips() const { return scene_.bottomStrips; }
    const CoinPatternList& getCoinPatterns() const { return scene_.coinPatterns; }
    // The run's effects; null in a classic run.
    RunEffects* getEffects() const { return dynamic_cast<RunEffects*>(scene_.runListener.get()); }

private:
    const GamePlayScene& scene_;
};

}  // namespace vandrell

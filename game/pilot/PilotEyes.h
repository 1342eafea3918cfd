// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Rect.h"
#include "pilot/Sight.h"

namespace engine {
class Node;
}

namespace vandrell {

class GamePlayScene;

// Reads what a player sees of a run off the nodes on screen: the figure's sprites, the drawn
// rope, the towers' pictures with their solid pixels, the finish marker and the buttons. It
// never reads the physics bodies' state or the random generator.
class PilotEyes {
public:
    PilotEyes() = delete;

    // The run on screen: the gameplay layer of the running scene, or null.
    static GamePlayScene* runOnScreen();

    // The frame as shown now (after the frame's update).
    static Sight look(const GamePlayScene& scene);

    // Screen rectangles of the enabled, visible menu items under root (design points), not
    // looking into skip.
    static std::vector<engine::Rect> buttonsUnder(const engine::Node* root,
                                                  const engine::Node* skip = nullptr);

    // The node's content rectangle on screen.
    static engine::Rect screenRect(const engine::Node& node);

private:
    static void lookAtFigure(const GamePlayScene& scene, Sight& sight);
    static void lookAtTowers(const GamePlayScene& scene, Sight& sight);
};

}  // namespace vandrell

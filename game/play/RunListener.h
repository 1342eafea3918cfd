// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Vec2.h"

namespace vandrell {

// What a run tells whoever watches it (the run's effects). Every call comes from the scene's
// frame loop or touch handler, never from inside the world step. A listener only watches:
// nothing it does may reach the physics, the timing, the random draws or the store. The scene
// owns its listener and destroys it before anything of the run.
class RunListener {
public:
    virtual ~RunListener() = default;

    // A throw held at anchorAt (world-container points); the scene's rope is the new one.
    virtual void ropeHeld(const engine::Vec2& anchorAt) = 0;
    // A tap that neither held nor let go (scene coordinates).
    virtual void tapMissed(const engine::Vec2& screenPoint) = 0;
    // A coin was collected at (world-container points).
    virtual void coinCollected(const engine::Vec2& at) = 0;
    // The run is lost: once, at the end of the frame whose step lost it, before its frame().
    virtual void runLost() = 0;
    // The run is won: once, in the frame the finish is reached.
    virtual void runWon() = 0;
    // The end of each frame the loop runs (dt 0 for the first still picture).
    virtual void frame(float dt) = 0;
    // The run's scene came on screen, after the one it replaces left (the listener's own
    // pictures can be loaded now without two runs' being held at once) ...
    virtual void runShown() = 0;
    // ... and left it, before the next scene comes on.
    virtual void runLeft() = 0;
};

}  // namespace vandrell

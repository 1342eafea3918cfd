// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "GamePlayScene.h"
#include "harness/GameHarness.h"

// Plays a run through the harness's taps, as a player would: it throws the rope at a solid
// point of the next tower ahead when the figure is near the top of its flight, and lets go
// once the swing has carried the hand past the anchor and upward. The taps it made are kept
// (frame numbers of the director) so the same run can be replayed as a script.
class Autopilot {
public:
    struct Tap {
        unsigned long frame;
        engine::Vec2 at;
    };

    explicit Autopilot(GameHarness& game) : game_(game) {}

    // Steps frames until the run is won or lost or maxFrames have passed. Returns true when
    // the run was won.
    bool play(GamePlayScene* scene, int maxFrames);

    const std::vector<Tap>& taps() const { return taps_; }
    // The taps as a script for the desktop program ("<frame> tap <x> <y>" lines).
    std::string script() const;

private:
    void decide(GamePlayScene* scene);
    bool throwAhead(GamePlayScene* scene);
    void tap(const engine::Vec2& at);

    GameHarness& game_;
    std::vector<Tap> taps_;
    unsigned long lastTapFrame_ = 0;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "play/PowerUp.h"

namespace vandrell {

// What replays a won run exactly: its level, seed and power-ups, the length of every frame
// its loop ran (a window's frames differ in length) and its taps by frame, with the run's
// time and the state hash of the frame it was won in, to check the replay against.
struct GhostRecord {
    struct Tap {
        unsigned long frame = 0;  // frames the run's loop had run when the tap came
        float x = 0.0f;           // scene coordinates
        float y = 0.0f;
    };
    int level = 0;
    long seed = 0;
    PowerUp powerUp;          // the four bought ones; reboundActive unused
    float time = 0.0f;        // the run's elapsed time at the finish, seconds
    uint64_t finishHash = 0;  // GamePlayScene::runHash in the frame the run was won
    std::vector<float> frames;  // dt of frame 1, 2, ... (frame 0 is the still first picture)
    std::vector<Tap> taps;      // in the order they came
};

}  // namespace vandrell

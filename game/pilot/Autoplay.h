// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "Pilot.h"

class GamePlayScene;

// The game playing itself: in every frame the pilot looks at the screen and taps through the
// touch path, in a window (someone watches) or headless. Once a run is over and its popup
// shows, a headless autoplay reports the run on standard output and ends the program.
class Autoplay {
public:
    // The popup is left on screen this long before a headless autoplay ends.
    static constexpr float kEndDelay = 0.5f;

    Autoplay(uint32_t errorSeed, bool endAfterRun);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays from the next frame on.
    void start();
    const Pilot& pilot() const { return pilot_; }

private:
    void frame(float dt);
    void afterRun(const GamePlayScene& run, float dt);

    Pilot pilot_;
    bool endAfterRun_;
    bool reported_ = false;
    float shownFor_ = 0.0f;
};

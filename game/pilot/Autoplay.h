// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "pilot/Pilot.h"
#include "pilot/ScreenWalker.h"

namespace vandrell {

class GamePlayScene;

// The game playing itself: in every frame the pilot looks at the screen and taps through the
// touch path, in a window (someone watches) or headless. Between runs it walks the screens
// by their buttons (ScreenWalker), so from the main menu it chooses a city, passes the shop
// and plays; after a run it goes on to the next city, or tries again. Each run is reported on
// standard output when its popup shows; a headless autoplay then ends the program.
class Autoplay {
public:
    // The popup is left on screen this long before a headless autoplay ends.
    static constexpr float kEndDelay = 0.5f;

    // level: the city the walker chooses in the level select (0: the furthest open one).
    Autoplay(uint32_t errorSeed, int level, bool endAfterRun);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays from the next frame on.
    void start();
    const Pilot& pilot() const { return pilot_; }

private:
    void frame(float dt);
    // The run's popup shows: report it once, and end a headless autoplay after a moment.
    bool afterRun(const GamePlayScene& run, float dt);

    Pilot pilot_;
    ScreenWalker walker_;
    bool endAfterRun_;
    const GamePlayScene* reported_ = nullptr;  // the run last reported (not owned)
    const GamePlayScene* playing_ = nullptr;   // the run whose taps are being counted
    int tapsBefore_ = 0;
    float shownFor_ = 0.0f;
};

}  // namespace vandrell

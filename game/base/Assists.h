// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace vandrell {

// The assists a player may turn on for themselves, each off by default. A run takes its set
// once, when it is created (forRun), and keeps it to its end. A run with any assist on opens
// the next city and earns coins as usual, but keeps no best time.
struct Assists {
    // The choices the panel offers, off first.
    static constexpr int kAimRadii[] = {0, 8, 16, 24};  // points
    static constexpr int kSpeeds[] = {100, 85, 70};     // percent of the game's speed

    // Stored keys: ints and a bool, read with the off values as defaults.
    static constexpr const char* kAimKey = "AssistAim";
    static constexpr const char* kSpeedKey = "AssistSpeed";
    static constexpr const char* kPracticeKey = "AssistPractice";

    // A throw that lands this close to a solid pixel of a tower on screen holds at the
    // nearest one; 0 is off.
    int aimRadius = 0;
    // The whole run runs at this share of its speed (physics, timer, effects).
    int speedPercent = 100;
    // The bottom throws the figure back up, as the rebound does, at every fall.
    bool practice = false;

    bool any() const { return aimRadius != 0 || speedPercent != 100 || practice; }
    // Game seconds per real second: exactly 1 at full speed.
    float pace() const { return speedPercent == 100 ? 1.0f : float(speedPercent) / 100.0f; }
    bool operator==(const Assists& other) const {
        return aimRadius == other.aimRadius && speedPercent == other.speedPercent &&
               practice == other.practice;
    }

    // The player's set from the store; a value the panel does not offer (an edited file)
    // reads as off.
    static Assists stored();
    // Writes the three keys (no flush: the store saves by itself).
    void store() const;
    // The set a new run plays with: none under --classic, the launch option "assist" when
    // given (the pilot's runs, the proof), else the player's.
    static Assists forRun();

    // "off", or a comma-separated list of aim=R, speed=P and practice (or practice=on/off),
    // each value one the panel offers. False (out unchanged) for anything else.
    static bool parse(const std::string& text, Assists& out);
    // The same form, "off" when none is on.
    std::string describe() const;

    // "AssistedWin_" + level: the level was won with assists (bool).
    static std::string assistedWinKey(int level);
};

}  // namespace vandrell

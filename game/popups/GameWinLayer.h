// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Layer.h"

namespace vandrell {

// The popup laid over a won run: it dims the frozen level, shows the win title and offers exit
// (a new main menu), continue (the next level, through a new power-up shop) and replay (the
// same level); the back key leads to the main menu too. setScore adds the run's coins and time
// in two badges. Building it counts the ended run and, every third one until the player has
// answered, lays the rate popup over it. The scene adds it at z-order 200; it lives until the
// scene is replaced.
class GameWinLayer : public engine::Layer {
public:
    // Names of the two badges (children of the popup) and of the value label in each.
    static constexpr const char* kCoinBadge = "coinBadge";
    static constexpr const char* kTimeBadge = "timeBadge";
    static constexpr const char* kBadgeValue = "value";
    // Name of the label beside the time badge that says how far ahead of the ghost the run was.
    static constexpr const char* kGhostLead = "ghostLead";

    // The popup, autoreleased, or null when the layer cannot be initialised.
    static GameWinLayer* create();

    bool init() override;
    // Lays out the popup, counts the run, may add the rate popup, installs the back key.
    void addDesign();
    // Adds the coin badge (coins collected in this run) and the time badge (whole seconds).
    // Called once, right after the popup was added to the scene.
    void setScore(int coins, int seconds);
    // Beside the time badge, how much sooner than the ghost the run finished: seconds is the
    // run's time less the ghost's ("\u22121.4 s" for -1.4). After setScore.
    void setGhostLead(float seconds);
    // The text setGhostLead shows for seconds: a true minus sign, one decimal, " s".
    static std::string leadText(float seconds);

    // What the badges show (false, 0 and 0 before setScore).
    bool hasScore() const;
    int getCoins() const;
    int getSeconds() const;

protected:
    GameWinLayer() = default;

private:
    void addBadge(const char* name, float x, const std::string& title, int value);
    int badgeValue(const char* name) const;
    // Stores the next level as the one to play, then opens the shop for it.
    static void continueToNextLevel();
};

}  // namespace vandrell

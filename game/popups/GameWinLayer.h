#pragma once

#include "engine/Layer.h"

// The popup laid over a won run. For now a stand-in: it dims the frozen level, shows the win
// title, takes every touch and records the result it is given; its buttons and badges come
// later. The scene adds it at z-order 200 and never removes it.
class GameWinLayer : public engine::Layer {
public:
    // The popup, autoreleased, or null when the layer cannot be initialised.
    static GameWinLayer* create();

    bool init() override;
    // Lays out the dimmer, the title and the touch blocker.
    void addDesign();
    // The run's result: coins collected in this run and its time in whole seconds. Called
    // once, right after the popup was added to the scene.
    void setScore(int coins, int seconds);

    // What setScore received (0, 0 and false before it is called).
    bool hasScore() const { return scored; }
    int getCoins() const { return coins; }
    int getSeconds() const { return seconds; }

protected:
    GameWinLayer() = default;

private:
    bool scored = false;
    int coins = 0;
    int seconds = 0;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "engine/Rect.h"
#include "pilot/PilotHand.h"

namespace engine {
class Node;
}

namespace vandrell {

// Walks the screens around a run as a person does, by tapping what they show: play on the
// main menu, the chosen city's tile in the level select (dragging the row of tiles until it
// shows), play in the shop and on the tutorial picture; after a run, continue on the win
// popup or replay on the game-over popup, and "Close" on the rate popup. It looks at each new
// screen for a moment before it taps, and it never presses pause, buys or changes anything.
class ScreenWalker {
public:
    // A screen is looked at this long before its button is tapped (the time to take it in;
    // screens that animate in are ready by then).
    static constexpr double kLookSeconds = 0.6;
    // One drag of the level row: this long, across half the window, or a quarter of it when
    // the city is at most kNearTiles beyond the tiles in view.
    static constexpr double kDragSeconds = 0.4;
    static constexpr int kNearTiles = 2;

    // level: the city to play (it must be open: the walker never plays another one), or 0
    // for the furthest one open.
    explicit ScreenWalker(int level) : level_(level) {}

    // One frame of whatever screen is shown (not a run under way): taps through hand.
    void walk(PilotHand& hand, double dt);

private:
    // What the walker does on the screen on top: a button to tap, or nothing.
    std::optional<engine::Rect> buttonToTap(engine::Node* top, PilotHand& hand);
    std::optional<engine::Rect> tileToTap(engine::Node* levelSelect, PilotHand& hand);

    int level_;
    // The row's first whole tile and its left edge in the last frame looked at.
    int rowLevel_ = 0;
    float rowX_ = 0.0f;
    const engine::Node* screen_ = nullptr;  // the screen looked at (not owned)
    double looked_ = 0.0;
};

}  // namespace vandrell

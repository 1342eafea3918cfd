// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Size.h"
#include "engine/Sprite.h"
#include "screens/FlySprite.h"

namespace vandrell {

// The city that drifts left behind the menus, in four depth layers of the host screen: back
// strips (z 1), far clouds (z 2), towers (z 3), near clouds (z 4). Nothing exists at first;
// each update adds at most one piece to its row until the row reaches past the right edge,
// moves the row and drops what has left on the left. Speeds are per frame, not per second.
//
// The host screen owns the Skyline as a member and calls the three updates once per frame, in
// the order tower, back strips, clouds. The sprites are the host's children; the lists only
// point at them and must not outlive the host. Random numbers come from GameRandom.
class Skyline {
public:
    // When the oldest back strip is dropped.
    enum class StripLeftBound {
        OwnHalfWidth,  // its centre is left of minus half its width (its right edge is off screen)
        HalfWindow,    // its centre is left of minus half the window width
    };

    static constexpr int kZBackStrip = 1;
    static constexpr int kZFarCloud = 2;
    static constexpr int kZTower = 3;
    static constexpr int kZNearCloud = 4;

    // host receives the sprites; window is the visible size in points.
    Skyline(engine::Node* host, const engine::Size& window, StripLeftBound stripLeftBound);
    Skyline(const Skyline&) = delete;
    Skyline& operator=(const Skyline&) = delete;

    // One frame of each row (the towers move themselves).
    void updateTower();
    void updateTowerBack();
    void updateCloud();
    // The three in the hosts' order.
    void update();

    // Oldest first.
    const std::vector<FlySprite*>& getTowers() const { return towers; }
    const std::vector<engine::Sprite*>& getBackStrips() const { return backStrips; }
    const std::vector<engine::Sprite*>& getClouds() const { return clouds; }

private:
    void addTower(float x);
    void addBackStrip();
    void addCloud(float x);
    void driftClouds();
    bool stripHasLeft(const engine::Sprite* strip) const;

    engine::Node* host;  // not owned
    engine::Size window;
    StripLeftBound stripLeftBound;
    std::vector<FlySprite*> towers;          // owned by host
    std::vector<engine::Sprite*> backStrips; // owned by host
    std::vector<engine::Sprite*> clouds;     // owned by host
};

}  // namespace vandrell

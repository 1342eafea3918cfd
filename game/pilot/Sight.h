// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "play/CollisionImage.h"

namespace vandrell {

// One tower as a player sees it: where its picture stands and which of its pixels are solid
// (its collision image is drawn from the same shapes as the picture).
struct TowerSight {
    int type = 0;
    engine::Vec2 origin;                   // lower left corner, world-container points
    engine::Size size;                     // points (equal to the image's pixels)
    const CollisionImage* image = nullptr;  // solid pixels; not owned, may be null

    // The picture is solid at p (world-container points): the rope would hold there if no
    // later tower covered it.
    bool solidAt(const engine::Vec2& p) const;
    bool covers(const engine::Vec2& p) const;
};

// What the pilot can see of one frame of a run: the figure, the rope, the towers on screen,
// the finish marker and the buttons. World positions are in world-container points; the
// screen shows the world shifted by camera (screen = world + camera), in design points.
struct Sight {
    bool running = false;  // the figure is in play: the run has started, is neither won nor lost
    engine::Size window;
    engine::Vec2 camera;
    float pace = 1.0f;        // the run's speed: game seconds per second shown
    engine::Vec2 hand;
    engine::Vec2 head;
    engine::Vec2 figure;      // the middle of the figure: its parts weighted by their size
    bool roped = false;       // a rope is drawn from the hand ...
    engine::Vec2 ropeTop;     // ... up to here
    int ropeTowerType = -1;   // the object it hangs from
    float finishX = 0.0f;     // centre of the finish marker
    std::vector<TowerSight> towers;     // with a picture near the view, in level order
    std::vector<engine::Rect> buttons;  // screen rectangles of buttons (a stray tap presses)

    engine::Vec2 toScreen(const engine::Vec2& world) const { return world + camera; }
    engine::Vec2 toWorld(const engine::Vec2& screen) const { return screen - camera; }
    // The tower that a rope thrown at world point p would hold on: the last one in level
    // order that is solid there; -1 for none.
    int towerAt(const engine::Vec2& p) const;
    // towerAt(p) == tower, without reading the towers under it.
    bool holdsOn(const engine::Vec2& p, int tower) const;
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "effects/FadeSteps.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

namespace vandrell {

// The camera follows the head, so a rope often runs up out of the window: a small tab at the
// top edge, where the drawn rope leaves the screen, shows where it is held and, in metres,
// how far above. It dissolves as the anchor comes down into view and is gone while it shows
// (or while no rope holds). It only reads what it is shown. Main thread only.
class AnchorMarker {
public:
    static constexpr const char* kImage = "fx/anchor_marker.png";
    // Over this many points above the top edge the tab dissolves in, as the anchor rises.
    static constexpr float kFadeSpan = 96.0f;
    // The tab keeps this far from the window's sides (points).
    static constexpr float kSideMargin = 24.0f;

    // What the marker watches, once a frame, in screen points (y up).
    struct Watch {
        bool held = false;  // a rope holds and the run is neither won nor lost
        engine::Vec2 hand;
        engine::Vec2 anchor;
        // The drawn rope from the anchor to the hand (it sags and swings); empty: a straight
        // line from the hand to the anchor.
        std::vector<engine::Vec2> rope;
    };

    // Hangs from the top edge of a window of size win, in parent (the scene) at z.
    AnchorMarker(engine::Node* parent, int z, const engine::Size& win);
    ~AnchorMarker();
    AnchorMarker(const AnchorMarker&) = delete;
    AnchorMarker& operator=(const AnchorMarker&) = delete;

    void update(const Watch& watch);

    // How strongly it shows (0: hidden, 1: the anchor at least kFadeSpan above the top).
    float getStrength() const { return strength_; }
    // Where the rope crosses the top edge, screen x (meaningful while it shows).
    float getEdgeX() const { return edgeX_; }
    // Whole metres from the top edge up to the anchor (meaningful while it shows).
    int getMetres() const { return metres_; }
    engine::Sprite* getSprite() const { return tab_.get(); }
    engine::Label* getLabel() const { return label_.get(); }

private:
    // Screen x where the rope, followed up from the hand, first crosses the top edge.
    float edgeCrossing(const Watch& watch) const;
    void show(float strength);

    engine::Size win_;
    engine::RefPtr<engine::Sprite> tab_;
    engine::RefPtr<engine::Label> label_;
    FadeSteps fades_;
    float strength_ = 0.0f;
    float edgeX_ = 0.0f;
    int metres_ = -1;
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Sprite.h"

// The city of the level far behind its towers: its landmark (the drawing of its level-select
// picture) in its own colours on the run's dusk sky. The picture is a little wider than the
// window and slides slowly from its left edge to its right edge over the run, so it reads as
// very far away. It takes the plain sky's place: the sky sprite is hidden while the backdrop
// shows (one full-window picture is drawn either way). Main thread only.
class CityBackdrop {
public:
    // "city/run_<level>.jpg" for levels 1 to 12; "" for any other level.
    static std::string imageFor(int level);

    // Shows level's backdrop in parent (the scene) at z in place of sky (may be null). A
    // level without a backdrop leaves the sky as it is.
    CityBackdrop(engine::Node* parent, int z, engine::Node* sky, int level,
                 const engine::Size& window);
    ~CityBackdrop();
    CityBackdrop(const CityBackdrop&) = delete;
    CityBackdrop& operator=(const CityBackdrop&) = delete;

    // progress from 0 (the start) to 1 (the finish); clamped.
    void update(float progress);
    bool isShown() const { return picture_ != nullptr; }
    // How far the picture slides over the whole run (points).
    float getTravel() const { return travel_; }
    engine::Sprite* getPicture() const { return picture_.get(); }

private:
    engine::RefPtr<engine::Sprite> picture_;
    engine::RefPtr<engine::Node> sky_;
    engine::Size window_;
    float travel_ = 0.0f;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "effects/FadeSteps.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace vandrell {

// The city's name over the start of the run, lettered into its own picture (one unscaled
// picture is far cheaper to draw than outlined text): shown from the first picture, it
// dissolves away (in steps, FadeSteps) toward the end of the run's first 1.5 seconds and is
// gone after them. Main thread only.
class CityNameCard {
public:
    static constexpr float kSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.6f;  // the last part of it

    // "city/name_<level>.png" for levels 1 to 12; "" for any other level.
    static std::string imageFor(int level);

    // Level's name centred at at in parent (the scene), at z. Nothing for a level without one.
    CityNameCard(engine::Node* parent, int z, const engine::Vec2& at, int level);
    ~CityNameCard();
    CityNameCard(const CityNameCard&) = delete;
    CityNameCard& operator=(const CityNameCard&) = delete;

    // The run's time goes on by dt.
    void update(float dt);
    bool isShown() const { return card_ != nullptr; }
    // 1 while it is fully shown, falling to 0 as it fades.
    float getStrength() const { return strength_; }
    engine::Sprite* getCard() const { return card_.get(); }

private:
    void remove();

    engine::RefPtr<engine::Sprite> card_;
    engine::RefPtr<engine::Texture2D> own_;
    FadeSteps fades_;
    int level_ = 0;
    float age_ = 0.0f;
    float strength_ = 1.0f;
};

}  // namespace vandrell

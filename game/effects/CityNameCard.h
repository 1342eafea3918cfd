// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

// The city's name over the start of the run: shown from the first picture, it fades out
// toward the end of the run's first 1.5 seconds and is gone after them. Main thread only.
class CityNameCard {
public:
    static constexpr float kSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.6f;  // the last part of it

    // The name centred at at in parent (the scene), at z. An empty name shows nothing.
    CityNameCard(engine::Node* parent, int z, const engine::Vec2& at, const std::string& name);
    ~CityNameCard();
    CityNameCard(const CityNameCard&) = delete;
    CityNameCard& operator=(const CityNameCard&) = delete;

    // The run's time goes on by dt.
    void update(float dt);
    bool isShown() const { return label_ != nullptr; }
    engine::Label* getLabel() const { return label_.get(); }

private:
    void remove();

    engine::RefPtr<engine::Label> label_;
    float age_ = 0.0f;
};

// SPDX-License-Identifier: MIT
#pragma once

// Pieces the engine benchmarks share: a fresh director on the null backend and the sprite
// that moves itself every frame.

#include <cmath>

#include "backend/Backend.h"
#include "backend/null/NullRenderer.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace bench {

// A director on the null backend at the design size, not recording vertices (that would
// measure the recorder).
inline void freshNullDirector() {
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(engine::createNullBackend());
    director->setDesignResolutionSize(1136, 640);
    static_cast<engine::null::NullRenderer*>(director->getBackend()->renderer.get())
        ->setRecordVertices(false);
}

// Moves and turns in its own update, as the game's body-synced sprites do.
class Spinner : public engine::Sprite {
public:
    static Spinner* create(engine::Texture2D* texture, float phase) {
        auto* s = new Spinner();
        s->initWithTexture(texture, engine::Rect(0, 0, float(texture->getPixelsWide()),
                                                 float(texture->getPixelsHigh())));
        s->phase_ = phase;
        return engine::autoreleased(s);
    }
    void update(float dt) override {
        phase_ += dt;
        setPosition(568.0f + 400.0f * std::sin(phase_), 320.0f + 200.0f * std::cos(phase_));
        setRotation(getRotation() + 90.0f * dt);
    }

private:
    float phase_ = 0.0f;
};

}  // namespace bench

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/Vec2.h"

namespace vandrell {

// A sprite that moves itself by a fixed step every frame, whatever the frame's duration: the
// skyline's towers drift at one point per frame. Owned by the node tree once added.
class FlySprite : public engine::Sprite {
public:
    // Sprite of an image file that moves by velocity (points per frame) every frame from the
    // next frame on; autoreleased. A missing file gives an empty sprite (the engine warns);
    // null only when the sprite cannot be initialised at all.
    static FlySprite* create(const std::string& file, const engine::Vec2& velocity);
    static FlySprite* create(const std::string& file, float vx, float vy);

    ~FlySprite() override;
    // One step: x then y by the velocity; dt is not used.
    void update(float dt) override;

    const engine::Vec2& getVelocity() const { return velocity; }

protected:
    FlySprite() = default;

private:
    engine::Vec2 velocity;
};

}  // namespace vandrell

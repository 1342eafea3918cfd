// SPDX-License-Identifier: MIT
#include "screens/FlySprite.h"

namespace vandrell {

// Loads the image, sets the velocity and only then schedules updates. Each update adds the whole
// velocity to the position and ignores elapsed time, so the speed on screen follows the frame
// rate.
FlySprite* FlySprite::create(const std::string& file, const engine::Vec2& velocity) {
    return engine::autoreleased(new FlySprite(), [&](FlySprite* sprite) {
        if (!sprite->initWithFile(file)) return false;
        sprite->velocity = velocity;
        sprite->scheduleUpdate();
        return true;
    });
}

FlySprite* FlySprite::create(const std::string& file, float vx, float vy) {
    return create(file, engine::Vec2(vx, vy));
}

FlySprite::~FlySprite() = default;

void FlySprite::update(float) {
    setPositionX(getPositionX() + velocity.x);
    setPositionY(getPositionY() + velocity.y);
}

}  // namespace vandrell

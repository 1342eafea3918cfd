// SPDX-License-Identifier: MIT
#include "FlySprite.h"

FlySprite* FlySprite::create(const std::string& file, const engine::Vec2& velocity) {
    FlySprite* sprite = new FlySprite();
    if (!sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->velocity = velocity;
    sprite->scheduleUpdate();
    sprite->autorelease();
    return sprite;
}

FlySprite* FlySprite::create(const std::string& file, float vx, float vy) {
    return create(file, engine::Vec2(vx, vy));
}

FlySprite::~FlySprite() = default;

void FlySprite::update(float) {
    setPositionX(getPositionX() + velocity.x);
    setPositionY(getPositionY() + velocity.y);
}

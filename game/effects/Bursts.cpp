// SPDX-License-Identifier: MIT
#include "effects/Bursts.h"

#include <algorithm>

namespace vandrell {

// Keeps a list of short-lived sprites, oldest first, and animates them by age. play adds one and
// shows it at age zero; update ages them all, takes the finished ones off the parent and redraws
// the rest. The list keeps only a pointer to each style, so a style must outlive its bursts.
Bursts::~Bursts() {
    for (const Live& burst : live_) burst.sprite->removeFromParent(true);
}

void Bursts::play(const Style& style, const engine::Vec2& at, float rotation) {
    if (!parent_) return;
    engine::Sprite* sprite = engine::Sprite::create(style.image);
    if (!sprite) return;
    if (live_.size() >= kMaxLive) removeOldest();
    parent_->addChild(sprite, z_);
    live_.push_back(Live{sprite, &style, at, rotation, 0.0f});
    show(live_.back());
}

void Bursts::update(float dt) {
    for (Live& burst : live_) burst.age += dt;
    auto done = [](const Live& burst) { return burst.age >= burst.style->seconds; };
    for (const Live& burst : live_) {
        if (done(burst)) burst.sprite->removeFromParent(true);
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), done), live_.end());
    for (const Live& burst : live_) show(burst);
}

// Grows fast and slows down; stays bright at first, then fades away.
void Bursts::show(const Live& burst) {
    // seconds must be above zero, as it divides. Halfway through, t is 0.5: three quarters of the
    // growth is done and three quarters of the opacity is left.
    const Style& style = *burst.style;
    const float t = std::clamp(burst.age / style.seconds, 0.0f, 1.0f);
    const float grown = 1.0f - (1.0f - t) * (1.0f - t);
    burst.sprite->setScale(style.scaleFrom + (style.scaleTo - style.scaleFrom) * grown);
    burst.sprite->setOpacity(uint8_t(float(style.opacity) * (1.0f - t * t)));
    burst.sprite->setPosition(burst.from + style.drift * burst.age);
    burst.sprite->setRotation(burst.rotation + style.spin * burst.age);
}

void Bursts::removeOldest() {
    live_.front().sprite->removeFromParent(true);
    live_.erase(live_.begin());
}

}  // namespace vandrell

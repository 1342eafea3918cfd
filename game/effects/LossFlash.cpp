// SPDX-License-Identifier: MIT
#include "LossFlash.h"

#include <algorithm>
#include <cstdint>

LossFlash::~LossFlash() { clear(); }

std::string LossFlash::flashImageFor(const std::string& partFile, int hat) {
    if (partFile == "head.png") return "hero/flash/head_" + std::to_string(hat) + ".png";
    return "hero/flash/" + partFile;
}

// A part already gone (it sank below the window) has no parent and gets no flash.
void LossFlash::flash() {
    if (flashed_) return;
    flashed_ = true;
    age_ = 0.0f;
    for (const Part& part : parts_) {
        if (!part.sprite || !part.sprite->getParent()) continue;
        engine::Sprite* white = engine::Sprite::create(part.flashImage);
        if (!white) continue;
        const engine::Size size = part.sprite->getContentSize();
        white->setPosition(size.width / 2.0f, size.height / 2.0f);
        part.sprite->addChild(white);
        overlays_.emplace_back(white);
    }
}

void LossFlash::update(float dt) {
    if (!isFlashing()) return;
    age_ += dt;
    if (age_ >= kSeconds) {
        clear();
        return;
    }
    const float fade = std::clamp((age_ - kHoldSeconds) / (kSeconds - kHoldSeconds), 0.0f, 1.0f);
    for (const auto& white : overlays_) white->setOpacity(uint8_t(255.0f * (1.0f - fade)));
}

void LossFlash::clear() {
    for (const auto& white : overlays_) white->removeFromParent(true);
    overlays_.clear();
}

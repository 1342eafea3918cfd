// SPDX-License-Identifier: MIT
#include "effects/LossFlash.h"

#include "engine/TextureCache.h"

namespace vandrell {

LossFlash::LossFlash(std::vector<Part> parts) {
    for (Part& part : parts) {
        if (!part.sprite) continue;
        parts_.push_back(Held{part.sprite, part.sprite->getTexture(), nullptr,
                              part.sprite->getTextureRect()});
        engine::Texture2D* white = engine::TextureCache::getInstance()->addImage(part.flashImage);
        // Only a white picture of the part's own size: the part must not change its box.
        if (white && !white->isEmpty() &&
            white->getContentSize().width == part.sprite->getContentSize().width &&
            white->getContentSize().height == part.sprite->getContentSize().height) {
            parts_.back().white = white;
        }
    }
}

LossFlash::~LossFlash() { whiten(false); }

std::string LossFlash::flashImageFor(const std::string& partFile, int hat) {
    if (partFile == "head.png") return "hero/flash/head_" + std::to_string(hat) + ".png";
    return "hero/flash/" + partFile;
}

void LossFlash::flash() {
    if (flashed_) return;
    flashed_ = true;
    age_ = 0.0f;
    whiten(true);
}

void LossFlash::update(float dt) {
    if (!white_) return;
    age_ += dt;
    if (age_ >= kSeconds) whiten(false);
}

// A part that sank below the window has no parent and keeps its own picture.
void LossFlash::whiten(bool white) {
    white_ = white;
    for (const Held& part : parts_) {
        if (!part.white || !part.own) continue;
        if (white && !part.sprite->getParent()) continue;
        part.sprite->setTexture(white ? part.white.get() : part.own.get());
        part.sprite->setTextureRect(part.rect);
    }
}

}  // namespace vandrell

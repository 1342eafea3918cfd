// SPDX-License-Identifier: MIT
#include "effects/CityBackdrop.h"

#include <algorithm>
#include <cmath>

#include "base/Common.h"
#include "engine/TextureCache.h"

namespace vandrell {

namespace {

bool hasCity(int level) { return level >= 1 && level <= Common::kLevelCount; }

}  // namespace

std::string CityBackdrop::skyFor(int level) {
    return hasCity(level) ? "city/sky_" + std::to_string(level) + ".jpg" : "";
}

std::string CityBackdrop::landmarkFor(int level) {
    return hasCity(level) ? "city/landmark_" + std::to_string(level) + ".png" : "";
}

CityBackdrop::CityBackdrop(engine::Node* parent, int z, engine::Node* plainSky, int level,
                           const engine::Size& window)
    : window_(window), level_(level) {
    if (!parent || !hasCity(level)) return;
    engine::TextureCache::getInstance()->addImages({skyFor(level), landmarkFor(level)});
    engine::Sprite* sky = engine::Sprite::create(skyFor(level));
    if (!sky) return;
    sky_ = sky;
    sky->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    parent->addChild(sky, z);
    plainSky_ = plainSky;
    if (plainSky_) plainSky_->setVisible(false);
    if (engine::Sprite* landmark = engine::Sprite::create(landmarkFor(level))) {
        landmark_ = landmark;
        landmark->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        parent->addChild(landmark, z);
    }
    update(0.0f);
}

CityBackdrop::~CityBackdrop() {
    if (sky_) sky_->removeFromParent(true);
    if (landmark_) landmark_->removeFromParent(true);
    if (plainSky_) plainSky_->setVisible(true);
    sky_ = nullptr;
    landmark_ = nullptr;
    if (!hasCity(level_)) return;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureIfUnused(skyFor(level_));
    cache->removeTextureIfUnused(landmarkFor(level_));
}

void CityBackdrop::update(float progress) {
    if (!landmark_) return;
    progress = std::clamp(progress, 0.0f, 1.0f);
    const float centre = kStartShare * window_.width - kTravel * progress;
    landmark_->setPosition(std::round(centre - landmark_->getContentSize().width / 2.0f),
                           kGroundUp);
}

float CityBackdrop::getLandmarkX() const {
    return landmark_ ? landmark_->getPositionX() + landmark_->getContentSize().width / 2.0f : 0.0f;
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "effects/CityBackdrop.h"

#include <algorithm>
#include <cmath>

#include "base/Common.h"
#include "engine/TextureCache.h"

namespace vandrell {

namespace {

// Puts a level's own sky and landmark in place of the plain sky and slides the landmark with the
// run's progress. The constructor shows them at once only if no other city's pictures remain in
// the cache; otherwise a later call to show does it. sky_ marks the shown state for both show and
// hide, and landmark_ may be null while the sky shows.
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
    : plainSky_(plainSky), parent_(parent), z_(z), window_(window), level_(level) {
    // The frame loop's first still picture sets the landmark where the progress says.
    if (parent_ && hasCity(level_) && dropOtherCities()) show(0.0f);
}

CityBackdrop::~CityBackdrop() {
    // Comes before dropPictures: while the sprites still hold the pictures, the cache would not
    // count them as unused.
    hide();
    plainSky_ = nullptr;
    dropPictures(level_);
}

void CityBackdrop::show(float progress) {
    if (!parent_ || !hasCity(level_) || sky_) return;
    dropOtherCities();
    engine::TextureCache::getInstance()->addImages({skyFor(level_), landmarkFor(level_)});
    engine::Sprite* sky = engine::Sprite::create(skyFor(level_));
    // Returns before the plain sky is hidden, so a missing picture leaves that sky in place.
    if (!sky) return;
    sky_ = sky;
    sky->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    parent_->addChild(sky, z_);
    if (plainSky_) plainSky_->setVisible(false);
    if (engine::Sprite* landmark = engine::Sprite::create(landmarkFor(level_))) {
        landmark_ = landmark;
        landmark->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        parent_->addChild(landmark, z_);
    }
    update(progress);
}

void CityBackdrop::hide() {
    if (!sky_) return;
    sky_->removeFromParent(true);
    if (landmark_) landmark_->removeFromParent(true);
    if (plainSky_) plainSky_->setVisible(true);
    sky_ = nullptr;
    landmark_ = nullptr;
}

bool CityBackdrop::dropOtherCities() const {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    bool none = true;
    for (int other = 1; other <= Common::kLevelCount; ++other) {
        if (other == level_) continue;
        // Called before the test below, so every other city is tried even once one is found still
        // in use.
        dropPictures(other);
        none = none && !cache->getTextureForKey(skyFor(other)) &&
               !cache->getTextureForKey(landmarkFor(other));
    }
    return none;
}

void CityBackdrop::dropPictures(int level) {
    if (!hasCity(level)) return;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureIfUnused(skyFor(level));
    cache->removeTextureIfUnused(landmarkFor(level));
}

void CityBackdrop::update(float progress) {
    if (!landmark_) return;
    progress = std::clamp(progress, 0.0f, 1.0f);
    // In a window 1000 wide the centre goes from 640 at the start to 340 at the finish.
    const float centre = kStartShare * window_.width - kTravel * progress;
    // The left edge is what gets rounded, so getLandmarkX can differ from centre by up to half a
    // point.
    landmark_->setPosition(std::round(centre - landmark_->getContentSize().width / 2.0f),
                           kGroundUp);
}

float CityBackdrop::getLandmarkX() const {
    return landmark_ ? landmark_->getPositionX() + landmark_->getContentSize().width / 2.0f : 0.0f;
}

}  // namespace vandrell

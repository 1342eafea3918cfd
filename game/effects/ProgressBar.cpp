// SPDX-License-Identifier: MIT
#include "effects/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace vandrell {

namespace {

// The rider is the figure's head at this size, a little above the track's middle.
constexpr float kRiderScale = 0.9f;
constexpr float kRiderLift = 2.0f;

// Returns null when the picture cannot be made, and the callers test for that before using the
// sprite. The parent keeps the sprite, so the plain pointers stay good as long as bar_ does.
engine::Sprite* addTo(engine::Node* parent, const char* image, const engine::Vec2& anchor,
                      const engine::Vec2& at, int z) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

ProgressBar::ProgressBar(engine::Node* parent, int z, const engine::Vec2& at,
                         const std::string& markerImage) {
    if (!parent) return;
    bar_ = engine::Node::create();
    bar_->setPosition(at);
    parent->addChild(bar_.get(), z);
    track_ = addTo(bar_.get(), kTrackImage, engine::Vec2(0.0f, 0.5f), engine::Vec2(), 0);
    // Without a track there is nothing to measure, so progress_ stays at -1 and update() leaves at
    // once.
    if (!track_) return;
    fill_ = addTo(bar_.get(), kFillImage, engine::Vec2(0.0f, 0.5f), engine::Vec2(kInset, 0.0f), 1);
    if (fill_) {
        fillWidth_ = fill_->getContentSize().width;
        fillHeight_ = fill_->getContentSize().height;
    }
    const float end = track_->getContentSize().width;
    // The flag's pole stands on the track's end.
    addTo(bar_.get(), kFlagImage, engine::Vec2(0.15f, 0.12f), engine::Vec2(end - kInset, 0.0f), 2);
    rider_ = addTo(bar_.get(), markerImage.c_str(), engine::Vec2(0.5f, 0.5f),
                   engine::Vec2(kInset, kRiderLift), 3);
    if (rider_) rider_->setScale(kRiderScale);
    // progress_ is still -1 here, so this first call gets past the equality test and hides the
    // fill until there is a point of it to show.
    update(0.0f);
}

ProgressBar::~ProgressBar() {
    if (bar_) bar_->removeFromParent(true);
}

float ProgressBar::innerWidth() const {
    // A track narrower than the two insets gives 0, not a negative length.
    return track_ ? std::max(0.0f, track_->getContentSize().width - 2.0f * kInset) : 0.0f;
}

void ProgressBar::update(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    // A figure that stands still costs nothing. The clamp comes first, so values beyond either end
    // also compare equal.
    if (progress == progress_ || !track_) return;
    progress_ = progress;
    const float reached = innerWidth() * progress;
    if (fill_) {
        // Cut to the way covered, never stretched: the renderer blits it unscaled.
        const float shown = std::round(std::min(reached, fillWidth_));
        // A strip under one point wide is hidden. For a track 200 wide the inner width is 194:
        // halfway shows 97 points of fill and puts the rider at 3 + 97 = 100.
        fill_->setVisible(shown >= 1.0f);
        fill_->setTextureRect(engine::Rect(0.0f, 0.0f, shown, fillHeight_));
    }
    if (rider_) rider_->setPosition(kInset + reached, kRiderLift);
}

engine::Vec2 ProgressBar::riderPosition() const {
    if (!bar_ || !rider_) return engine::Vec2();
    // A plain sum is enough because the bar's node is only moved here, never scaled or turned.
    return bar_->getPosition() + rider_->getPosition();
}

}  // namespace vandrell

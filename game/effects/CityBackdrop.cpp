// SPDX-License-Identifier: MIT
#include "CityBackdrop.h"

#include <algorithm>

#include "Common.h"

std::string CityBackdrop::imageFor(int level) {
    if (level < 1 || level > Common::kLevelCount) return "";
    return "city/run_" + std::to_string(level) + ".jpg";
}

CityBackdrop::CityBackdrop(engine::Node* parent, int z, engine::Node* sky, int level,
                           const engine::Size& window)
    : window_(window) {
    const std::string image = imageFor(level);
    if (!parent || image.empty()) return;
    engine::Sprite* picture = engine::Sprite::create(image);
    if (!picture) return;
    picture_ = picture;
    sky_ = sky;
    travel_ = std::max(0.0f, picture->getContentSize().width - window.width);
    parent->addChild(picture, z);
    if (sky_) sky_->setVisible(false);
    update(0.0f);
}

CityBackdrop::~CityBackdrop() {
    if (picture_) picture_->removeFromParent(true);
    if (sky_) sky_->setVisible(true);
}

void CityBackdrop::update(float progress) {
    if (!picture_) return;
    progress = std::clamp(progress, 0.0f, 1.0f);
    picture_->setPosition(window_.width / 2.0f + travel_ * (0.5f - progress),
                          window_.height / 2.0f);
}

// SPDX-License-Identifier: MIT
#include "CityNameCard.h"

#include <algorithm>
#include <cstdint>

#include "engine/Color4B.h"

namespace {

constexpr const char* kFont = "icielpanton-black.otf";
constexpr float kFontSize = 64.0f;
// Text on art: white with the game's dark plum outline.
const engine::Color4B kText(255, 255, 255, 255);
const engine::Color4B kOutline(42, 29, 61, 255);
constexpr int kOutlineSize = 4;

}  // namespace

CityNameCard::CityNameCard(engine::Node* parent, int z, const engine::Vec2& at,
                           const std::string& name) {
    if (!parent || name.empty()) return;
    engine::Label* label =
        engine::Label::createWithTTF(name, kFont, kFontSize, engine::TextHAlignment::Center);
    if (!label) return;
    label_ = label;
    label->setTextColor(kText);
    label->enableOutline(kOutline, kOutlineSize);
    label->setPosition(at);
    parent->addChild(label, z);
}

CityNameCard::~CityNameCard() { remove(); }

void CityNameCard::update(float dt) {
    if (!label_) return;
    age_ += dt;
    if (age_ >= kSeconds) {
        remove();
        return;
    }
    const float fade = std::clamp((age_ - (kSeconds - kFadeSeconds)) / kFadeSeconds, 0.0f, 1.0f);
    label_->setOpacity(uint8_t(255.0f * (1.0f - fade)));
}

void CityNameCard::remove() {
    if (label_) label_->removeFromParent(true);
    label_ = nullptr;
}

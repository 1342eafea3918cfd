// SPDX-License-Identifier: MIT
#include "effects/CityNameCard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/ChosenCity.h"
#include "base/Common.h"
#include "engine/TextureCache.h"

namespace vandrell {

std::string CityNameCard::imageFor(int level) {
    // A city of the player's is none of the twelve: it has no name card.
    if (ChosenCity::isChosen()) return "";
    if (level < 1 || level > Common::kLevelCount) return "";
    return "city/name_" + std::to_string(level) + ".png";
}

CityNameCard::CityNameCard(engine::Node* parent, int z, const engine::Vec2& at, int level)
    : fades_(imageFor(level), FadeSteps::Kind::Dissolve), level_(level) {
    const std::string image = imageFor(level);
    if (!parent || image.empty()) return;
    engine::Sprite* card = engine::Sprite::create(image);
    if (!card) return;
    card_ = card;
    own_ = card->getTexture();
    // Whole points keep the picture on the renderer's unscaled path.
    const engine::Size size = card->getContentSize();
    card->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    card->setPosition(std::round(at.x - size.width / 2.0f), std::round(at.y - size.height / 2.0f));
    parent->addChild(card, z);
}

CityNameCard::~CityNameCard() { remove(); }

void CityNameCard::update(float dt) {
    if (!card_) return;
    age_ += dt;
    if (age_ >= kSeconds) {
        remove();
        return;
    }
    // The fade starts at 1.5 - 0.6 = 0.9 seconds; before that the quotient is negative and clamps
    // to 0. At age 1.2 it is 0.5, so strength_ is 0.5 and step 4 of 8 shows.
    const float fade = std::clamp((age_ - (kSeconds - kFadeSeconds)) / kFadeSeconds, 0.0f, 1.0f);
    strength_ = 1.0f - fade;
    engine::Texture2D* step = strength_ >= 1.0f ? own_.get() : fades_.at(strength_);
    // A null step, from a strength that rounds to 0 or from an empty fades_, hides the card, but
    // it stays held until kSeconds.
    card_->setVisible(step != nullptr);
    if (step && step != card_->getTexture()) card_->setTexture(step);
}

// The card is shown once a run: its picture leaves the cache with it.
void CityNameCard::remove() {
    if (!card_) return;
    card_->removeFromParent(true);
    card_ = nullptr;
    own_ = nullptr;
    engine::TextureCache::getInstance()->removeTextureIfUnused(imageFor(level_));
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "screens/CityCell.h"

#include "base/Common.h"
#include "engine/UserDefault.h"

namespace vandrell {

namespace {

// Builds a tile from a picture, a highlight frame and three text lines. init makes these children
// once with empty labels, and show then rewrites only strings and visibility, so the same tile can
// be filled again for another city. The highlight sprite's visibility is the whole selection
// state: select writes it and isSelect reads it back.
const char* const kFont = "icielpanton-light.otf";
const engine::Color4B kTextColor(77, 106, 134, 255);

engine::Label* addLabel(engine::Node* parent, const engine::Color4B& outline, float y,
                        float size) {
    engine::Label* label = engine::Label::createWithTTF("", kFont, size,
                                                        engine::TextHAlignment::Center);
    label->setTextColor(kTextColor);
    label->enableOutline(outline, 1);
    label->setPosition(0.5f * CityCell::kSize, y);
    parent->addChild(label, 0);
    return label;
}

}  // namespace

CityCell* CityCell::create() { return engine::autoreleased(new CityCell(), &CityCell::init); }

// The first city's picture in another hue: a city without a landmark of its own.
bool CityCell::init() {
    if (!engine::TableViewCell::init()) return false;
    setContentSize(engine::Size(kSize, kSize));
    const engine::Vec2 centre(0.5f * kSize, 0.5f * kSize);
    picture_ = Common::addSprite(this, "level_11.png", centre, 0);
    // The tint multiplies the picture's colours: white becomes (190, 230, 255), which keeps blue
    // whole and cuts red most.
    picture_->setColor(engine::Color3B(190, 230, 255));
    highlight_ = Common::addSprite(this, "level_select.png", centre, 0);
    highlight_->setVisible(false);
    name_ = addLabel(this, engine::Color4B(255, 255, 0, 255), 0.75f * kSize, 23.0f);
    kind_ = addLabel(this, engine::Color4B(255, 255, 255, 255), 0.5f * kSize, 21.0f);
    best_ = addLabel(this, engine::Color4B(153, 102, 0, 255), 0.25f * kSize, 25.0f);
    return true;
}

void CityCell::show(const std::string& name, const std::string& kind, const std::string& bestKey) {
    name_->setString(name);
    kind_->setString(kind);
    // An empty key never reaches the store and counts as no best time. The default of -1 keeps a
    // stored 0 apart from nothing stored, so 0 is still shown.
    const int best = bestKey.empty() ? -1
                                     : engine::UserDefault::getInstance()->getIntegerForKey(bestKey, -1);
    best_->setVisible(best >= 0);
    if (best >= 0) best_->setString("Best Time: " + std::to_string(best));
}

void CityCell::select(bool on) { highlight_->setVisible(on); }

bool CityCell::isSelect() const { return highlight_->isVisible(); }

}  // namespace vandrell

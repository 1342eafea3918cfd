// SPDX-License-Identifier: MIT
#include "popups/RatePopupLayer.h"

#include "base/Common.h"
#include "base/PlatformHelper.h"
#include "base/RoundRectNode.h"
#include "base/ScreenControls.h"
#include "engine/Color4B.h"
#include "engine/Color4F.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace vandrell {

namespace {

constexpr unsigned char kDimAlpha = 150;
constexpr const char* kBlackFont = "icielpanton-black.otf";
constexpr const char* kLightFont = "icielpanton-light.otf";
const engine::Color4B kTextColour(50, 50, 50, 255);
const engine::Color4B kTitleColour(100, 160, 40, 255);
const engine::Color4B kUpperRuleColour(51, 181, 228, 255);
const engine::Color4B kLowerRuleColour(220, 220, 220, 255);
const engine::Color4B kClear(0, 0, 0, 0);
constexpr float kRuleThickness = 4.0f;
constexpr float kCornerRadius = 10.0f;
constexpr int kCornerSegments = 10;
constexpr float kBorderWidth = 1.0f;
// The icon fills the height of the band above the blue rule (0.3 of the card): 0.4 of a
// 144-point launcher image; ours is larger (it is also the desktop icon), so it is scaled to
// the band rather than by a fixed factor, and never pokes out of the card.
constexpr float kIconBand = 0.3f;
constexpr float kTitleSize = 30.0f;
constexpr float kRequestSize = 24.0f;
constexpr float kButtonTextSize = 24.0f;
constexpr float kPressedTextSize = 28.0f;
// Beneath the card, above nothing else of the popup.
constexpr int kZBlocker = -1;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// A colour layer whose centre is its position.
engine::LayerColor* centredRule(const engine::Color4B& colour, float width, const engine::Vec2& at) {
    engine::LayerColor* rule = engine::LayerColor::create(colour, width, kRuleThickness);
    rule->setIgnoreAnchorPointForPosition(false);
    rule->setPosition(at);
    return rule;
}

engine::Label* leftMiddleLabel(const std::string& text, const char* font, float size,
                               const engine::Color4B& colour, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->setTextColor(colour);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(at);
    return label;
}

// A transparent box of size with text centred on it.
engine::Node* textBox(const std::string& text, float fontSize, const engine::Size& size) {
    engine::LayerColor* box = engine::LayerColor::create(kClear, size.width, size.height);
    box->setCascadeOpacityEnabled(false);  // the box is clear, its text is not
    engine::Label* label =
        engine::Label::createWithTTF(text, kBlackFont, fontSize, engine::TextHAlignment::Center);
    label->setTextColor(kTextColour);
    label->setPosition(0.5f * size.width, 0.5f * size.height);
    box->addChild(label);
    return box;
}

}  // namespace

RatePopupLayer* RatePopupLayer::create() {
    return engine::autoreleased(new RatePopupLayer(), &RatePopupLayer::init);
}

bool RatePopupLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, kDimAlpha))) return false;
    // The dimming is this layer's own colour; the card on it stays opaque.
    setCascadeOpacityEnabled(false);
    addDesign();
    return true;
}

// Children of equal z-order draw in the order added: the face and texts lie on the white
// card, the buttons above them.
void RatePopupLayer::addDesign() {
    engine::Node* card = addCard();
    addCardFace(card);
    addCardTexts(card);
    addBlocker();
    addButtons(card);
}

engine::Node* RatePopupLayer::addCard() {
    const engine::Size win = windowSize();
    engine::Layer* card = engine::Layer::create();
    card->setIgnoreAnchorPointForPosition(false);
    card->setContentSize(engine::Size(kCardWidth * win.width, kCardHeight * win.height));
    card->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(card);
    return card;
}

void RatePopupLayer::addCardFace(engine::Node* card) {
    const engine::Size size = card->getContentSize();
    const float pw = size.width;
    const float ph = size.height;
    RoundRectNode* background =
        RoundRectNode::create(size, kCornerRadius, kCornerSegments, engine::Color4F(1, 1, 1, 1),
                              kBorderWidth, engine::Color4F(0, 0, 0, 1));
    background->setPosition(0.5f * pw, 0.5f * ph);
    card->addChild(background);
    card->addChild(centredRule(kUpperRuleColour, 0.99f * pw, engine::Vec2(0.5f * pw, 0.7f * ph)));
    card->addChild(centredRule(kLowerRuleColour, 0.99f * pw, engine::Vec2(0.5f * pw, 0.3f * ph)));
    engine::LayerColor* divider =
        engine::LayerColor::create(kLowerRuleColour, kRuleThickness, 0.3f * ph);
    divider->setPosition((pw - kRuleThickness) / 2.0f, 0.0f);
    card->addChild(divider);
}

void RatePopupLayer::addCardTexts(engine::Node* card) {
    const float pw = card->getContentSize().width;
    const float ph = card->getContentSize().height;
    engine::Sprite* icon = engine::Sprite::create("ic_launcher.png");
    icon->setPosition(0.1f * pw, 0.85f * ph);
    const float iconHeight = icon->getContentSize().height;
    if (iconHeight > 0.0f) icon->setScale(kIconBand * ph / iconHeight);
    card->addChild(icon);
    card->addChild(leftMiddleLabel("Rate Our Game", kBlackFont, kTitleSize, kTitleColour,
                                   engine::Vec2(0.25f * pw, 0.85f * ph)));
    card->addChild(leftMiddleLabel("If you love our game, please take\na moment to rate it",
                                   kLightFont, kRequestSize, kTextColour,
                                   engine::Vec2(0.1f * pw, 0.5f * ph)));
}

// Beneath the card: a touch that misses both buttons stops here.
void RatePopupLayer::addBlocker() {
    const engine::Size win = windowSize();
    engine::MenuItemSprite* blocker = engine::MenuItemSprite::create(
        engine::LayerColor::create(kClear), engine::LayerColor::create(kClear));
    blocker->setPosition(0.5f * win.width, 0.5f * win.height);
    ScreenControls::addMenu(this, {blocker}, kZBlocker);
}

void RatePopupLayer::addButtons(engine::Node* card) {
    const float pw = card->getContentSize().width;
    const float ph = card->getContentSize().height;
    const engine::Size box(0.5f * pw, 0.3f * ph);
    engine::MenuItemSprite* close = textButton("Close", box);
    close->setCallback([this](engine::Ref*) { answer(); });
    close->setPosition(0.25f * pw, 0.15f * ph);
    engine::MenuItemSprite* rate = textButton("Rate", box);
    rate->setCallback([this](engine::Ref*) {
        PlatformHelper::openRate();
        answer();
    });
    rate->setPosition(0.75f * pw, 0.15f * ph);
    ScreenControls::addMenu(card, {close, rate}, 0);
}

engine::MenuItemSprite* RatePopupLayer::textButton(const std::string& text,
                                                   const engine::Size& box) {
    return engine::MenuItemSprite::create(textBox(text, kButtonTextSize, box),
                                          textBox(text, kPressedTextSize, box));
}

void RatePopupLayer::answer() {
    engine::UserDefault::getInstance()->setBoolForKey(Common::kIsRateApp, true);
    removeFromParent(true);
}

}  // namespace vandrell

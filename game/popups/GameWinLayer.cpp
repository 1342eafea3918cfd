// SPDX-License-Identifier: MIT
#include "popups/GameWinLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Common.h"
#include "base/ChosenCity.h"
#include "base/Navigation.h"
#include "base/ScreenControls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "popups/PopupLayout.h"

namespace vandrell {

namespace {

constexpr float kBadgeTextSize = 35.0f;

engine::Label* badgeLabel(const std::string& text, const char* font, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(text, font, kBadgeTextSize);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setPosition(at);
    return label;
}

}  // namespace

GameWinLayer* GameWinLayer::create() {
    return engine::autoreleased(new GameWinLayer(), &GameWinLayer::init);
}

bool GameWinLayer::init() {
    if (!engine::Layer::init()) return false;
    addDesign();
    return true;
}

// Modal from the start: touches no longer reach the level or its pause button.
void GameWinLayer::addDesign() {
    PopupLayout::addDimmedTitle(this, "win_title.png");
    ScreenControls::addMenu(
        this, {PopupLayout::button("p_icon_exit", 0.3f, [] { Navigation::get().openMainMenu(); }),
               PopupLayout::button("win_continue", 0.5f, [] { continueToNextLevel(); }),
               PopupLayout::button("p_icon_replay", 0.7f, [] { Navigation::get().openShop(); })},
        0);
    PopupLayout::countEndedRun(this);
    ScreenControls::onBackKey(this, [] { Navigation::get().openMainMenu(); });
}

// No upper bound: after the last level the gameplay scene decides what the number plays. The
// level read is the one just played (a stored value below 1 played level 1).
void GameWinLayer::continueToNextLevel() {
    if (ChosenCity::isChosen()) {
        // A city of the player's has no next one: back to the last of the twelve played.
        ChosenCity::clear();
        Navigation::get().openShop();
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(Common::kLevelSelect, Common::nextLevel(Common::levelSelect()));
    Navigation::get().openShop();
}

// Added after the buttons, so drawn above them; the rate popup (z-order 100) stays on top.
void GameWinLayer::setScore(int coins, int seconds) {
    addBadge(kCoinBadge, 0.4f, "Coin", coins);
    addBadge(kTimeBadge, 0.6f, "Time", seconds);
}

void GameWinLayer::addBadge(const char* name, float x, const std::string& title, int value) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* badge = engine::Sprite::create("win_circle.png");
    badge->setName(name);
    badge->setPosition(x * win.width, 0.5f * win.height);
    addChild(badge);
    const engine::Size size = badge->getContentSize();
    badge->addChild(badgeLabel(title, "icielpanton-black.otf",
                               engine::Vec2(0.5f * size.width, 0.65f * size.height)));
    engine::Label* shown = badgeLabel(std::to_string(value), "icielpanton-light.otf",
                                      engine::Vec2(0.5f * size.width, 0.35f * size.height));
    shown->setName(kBadgeValue);
    badge->addChild(shown);
}

// Right of the time badge, on its middle line, in the badges' white.
void GameWinLayer::setGhostLead(float seconds) {
    engine::Node* badge = getChildByName(kTimeBadge);
    if (!badge) return;
    engine::Label* lead = badgeLabel(leadText(seconds), "icielpanton-black.otf",
                                     engine::Vec2(badge->getPositionX() +
                                                      0.5f * badge->getContentSize().width + 12.0f,
                                                  badge->getPositionY()));
    lead->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    lead->setName(kGhostLead);
    addChild(lead);
}

std::string GameWinLayer::leadText(float seconds) {
    const float tenths = std::round(std::fabs(seconds) * 10.0f) / 10.0f;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.1f s", double(tenths));
    if (tenths == 0.0f) return digits;
    return std::string(seconds < 0.0f ? "\u2212" : "+") + digits;
}

bool GameWinLayer::hasScore() const { return getChildByName(kCoinBadge) != nullptr; }

int GameWinLayer::getCoins() const { return badgeValue(kCoinBadge); }

int GameWinLayer::getSeconds() const { return badgeValue(kTimeBadge); }

int GameWinLayer::badgeValue(const char* name) const {
    engine::Node* badge = getChildByName(name);
    auto* shown = badge ? dynamic_cast<engine::Label*>(badge->getChildByName(kBadgeValue)) : nullptr;
    return shown ? std::atoi(shown->getString().c_str()) : 0;
}

}  // namespace vandrell

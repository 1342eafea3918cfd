// SPDX-License-Identifier: MIT
#include "popups/PopupLayout.h"

#include "base/Common.h"
#include "engine/Color4B.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemImage.h"
#include "engine/UserDefault.h"
#include "popups/RatePopupLayer.h"

namespace vandrell {

namespace {

// Lays out the parts that several popups share and counts the runs that end in one. Children of
// equal z-order draw in the order added, so addDimmedTitle has to come before the caller's menu,
// or the dimmer would cover the buttons. countEndedRun raises a stored count on every call, so a
// popup calls it once.
constexpr unsigned char kDimAlpha = 150;
constexpr float kTitleY = 0.75f;
constexpr float kButtonY = 0.25f;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

void PopupLayout::addDimmedTitle(engine::Node* popup, const std::string& title) {
    Common::addOverlayMenu(popup);
    popup->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha)), 0);
    const engine::Size win = windowSize();
    Common::addSprite(popup, title, engine::Vec2(0.5f * win.width, kTitleY * win.height), 0);
}

engine::MenuItemImage* PopupLayout::button(const std::string& stem, float x,
                                           const std::function<void()>& action) {
    // The action is captured by value, because the item outlives this call and the caller's
    // function object may not.
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        stem + ".png", stem + "_ac.png", [action](engine::Ref*) { action(); });
    const engine::Size win = windowSize();
    item->setPosition(x * win.width, kButtonY * win.height);
    return item;
}

// Every ended run counts, whether or not the rate popup shows and after it was answered.
int PopupLayout::countEndedRun(engine::Node* popup) {
    const int ended = Common::autoCountAndInc(Common::kGameEndCount);
    const bool answered =
        engine::UserDefault::getInstance()->getBoolForKey(Common::kIsRateApp, false);
    // A count of 6 leaves remainder 0 and offers the popup, 7 leaves 1 and does not.
    if (ended % kRateEvery == 0 && !answered) {
        if (RatePopupLayer* rate = RatePopupLayer::create()) popup->addChild(rate, kZRatePopup);
    }
    return ended;
}

}  // namespace vandrell

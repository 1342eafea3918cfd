// SPDX-License-Identifier: MIT
#include "screens/HatSelectScene.h"

#include "base/Common.h"
#include "base/ScreenControls.h"
#include "base/TextPlate.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sequence.h"
#include "engine/UserDefault.h"
#include "play/CoinLayer.h"
#include "screens/HatSelectBox.h"

namespace vandrell {

namespace {

// Tile centres as fractions of the window, hats 1 to 5: three above, two below.
const engine::Vec2 kTilePositions[HatSelectScene::kHatCount] = {
    {0.3f, 0.65f}, {0.5f, 0.65f}, {0.7f, 0.65f}, {0.4f, 0.3f}, {0.6f, 0.3f},
};

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

HatSelectScene* HatSelectScene::create() {
    return engine::autoreleased(new HatSelectScene(), &HatSelectScene::init);
}

bool HatSelectScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 150))) return false;
    setCascadeOpacityEnabled(false);  // the alpha dims what lies beneath, not the shop
    addDesign();
    return true;
}

void HatSelectScene::addDesign() {
    engine::Size win = windowSize();
    Common::addOverlayMenu(this);
    Common::addSprite(this, "hat_shop_title.png", engine::Vec2(0.5f * win.width, 0.9f * win.height),
                      kZTitle);
    coinLayer = CoinLayer::create();
    // The panel is positioned and added before keepInWindow is asked to adjust it.
    coinLayer->setPosition(0.95f * win.width, 0.93f * win.height);
    addChild(coinLayer, kZCoinPanel);
    coinLayer->keepInWindow();
    addBackButton();
    addBackKey();
    hatLayer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0));
    hatLayer->setCascadeOpacityEnabled(false);  // invisible itself, not its tiles
    addChild(hatLayer);
    addHatTiles();
}

void HatSelectScene::addBackButton() {
    ScreenControls::addMenu(this, {ScreenControls::backButton([this] { close(); })}, kZBackMenu);
}

void HatSelectScene::addBackKey() {
    ScreenControls::backKeyClosesPopup(this, kBackKeyDelay, [this] { close(); });
}

void HatSelectScene::addHatTiles() {
    engine::Size win = windowSize();
    engine::Size tile(kTileSize, kTileSize);
    std::vector<engine::MenuItem*> items;
    for (int hat = 1; hat <= kHatCount; ++hat) {
        int price = Common::hatPrice(hat);
        // Each item gets two boxes of its own, one for the normal and one for the pressed picture,
        // so every later change of state has to reach both.
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            HatSelectBox::create(tile, hat, price), HatSelectBox::create(tile, hat, price),
            [this](engine::Ref* sender) { menuItemCLicked(sender); });
        // Hats count from 1 and the table from 0: hat 4 reads entry 3, {0.4, 0.3}, which is (400,
        // 180) in a window of 1000 x 600.
        const engine::Vec2& at = kTilePositions[hat - 1];
        item->setPosition(at.x * win.width, at.y * win.height);
        // The tag is how the shared tap handler learns which hat was tapped.
        item->setTag(hat);
        hatItems.emplace_back(item);
        items.push_back(item);
    }
    ScreenControls::addMenu(hatLayer, items, 0);
}

// Ownership alone decides what a tap does: an owned hat is put on, any other goes to buyHat. The
// tiles are refreshed afterwards in either case, so buyHat need not touch them.
void HatSelectScene::menuItemCLicked(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (!item) return;
    int hat = item->getTag();
    if (Common::isHatUnlock(hat)) {
        Common::selectHat(hat);
    } else {
        buyHat(hat);
    }
    // All tiles are refreshed, not just the tapped one: putting on hat 3 must also take the check
    // mark off the hat worn before.
    for (const auto& each : hatItems) {
        for (engine::Node* image : {each->getNormalImage(), each->getSelectedImage()}) {
            if (auto* box = dynamic_cast<HatSelectBox*>(image)) box->updateDesign();
        }
    }
    // Runs last, so the listener finds the new hat and balance already in place.
    if (funcSelectHat) funcSelectHat();
}

// Bought hats are worn at once.
void HatSelectScene::buyHat(int hat) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int coins = store->getIntegerForKey(Common::kCoin, 0);
    int price = Common::hatPrice(hat);
    // A balance equal to the price is enough and leaves 0. With 120 coins and a price of 100, 20
    // remain; with 99 nothing is written and only the message appears.
    if (coins < price) {
        showNotEnoughCoins();
        return;
    }
    store->setIntegerForKey(Common::kCoin, coins - price);
    // The new balance is stored first, since updateCoin is handed no amount.
    coinLayer->updateCoin();
    Common::selectHat(hat);
    // Both the worn hat and the unlock must be set before returning, because the caller redraws
    // the tiles from them straight away.
    Common::unlockHat(hat);
}

// Every refused tap gets a message of its own, gone one second after that tap.
void HatSelectScene::showNotEnoughCoins() {
    engine::Size win = windowSize();
    engine::Label* message = engine::Label::createWithTTF(
        "Not enough coins", "icielpanton-light.otf", 35.0f, engine::TextHAlignment::Left);
    message->setTextColor(engine::Color4B(255, 255, 255, 255));
    message->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    message->setPosition(0.02f * win.width, 0.1f * win.height);
    // On a plate of its own: bare, it printed over whatever lay beneath.
    TextPlate::fit(message, TextPlate::kDarkFill, TextPlate::kDarkEdge);
    addChild(message, kZMessage);
    // The wait runs on the label itself, so each message keeps its own timer. Taps in quick
    // succession stack messages at the same spot, and each leaves in its turn.
    message->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kMessageSeconds),
         engine::CallFunc::create([message] { message->removeFromParent(true); })}));
}

// The back button and the back key both end here.
void HatSelectScene::close() { ScreenControls::closePopup(this, funcClose); }

}  // namespace vandrell

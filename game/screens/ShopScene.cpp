// SPDX-License-Identifier: MIT
#include "screens/ShopScene.h"

#include <climits>
#include <string>
#include <vector>

#include "base/ChosenCity.h"
#include "base/Common.h"
#include "base/TextPlate.h"
#include "base/Navigation.h"
#include "base/ScreenControls.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "play/CoinLayer.h"

namespace vandrell {

namespace {

// The power-ups in shop order (each item's tag); prices are ShopScene::kPrices.
struct PowerUpRow {
    const char* image;
    // The stored on/off value under this key is what counts as owning the power-up: initShopItem
    // reads it, and menuItemClicked writes it back through the item's name.
    const char* key;  // also the item's name
    const char* sound;  // played when it is bought
};

// A row, its price in kPrices and its slot in items share one index, so a power-up that moves here
// must move in kPrices too.
const PowerUpRow kRows[ShopScene::kPowerUpCount] = {
    {"shop_coin_x2.png", Common::kCoinX2, "sound/select_power_up_coins_x2.mp3"},
    {"shop_magnet.png", Common::kMagnet, "sound/select_power_up_magnet.mp3"},
    {"shop_rebound.png", Common::kRebound, "sound/select_power_up_rebound.mp3"},
    {"shop_plane.png", Common::kPlane, "sound/select_power_up_plane.mp3"},
};

const char* const kRefusedSound = "sound/click.mp3";

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// One picture of an item: the power-up with its check mark over the centre and its price.
engine::Sprite* itemImage(const char* file, int price, bool bought) {
    engine::Sprite* image = engine::Sprite::create(file);
    engine::Size size = image->getContentSize();
    engine::Sprite* check = Common::addSprite(
        image, "check.png", engine::Vec2(0.5f * size.width, 0.5f * size.height), 0);
    // The tag is the only way back to this sprite: checkOf looks it up when the item is touched,
    // so no pointer to it is kept.
    check->setTag(ShopScene::kTagCheck);
    check->setVisible(bought);
    engine::Label* label = engine::Label::createWithTTF(
        std::to_string(price), "icielpanton-light.otf", 25.0f, engine::TextHAlignment::Left);
    label->setTextColor(engine::Color4B(207, 39, 54, 255));
    // Anchored at the middle of its left edge, so the price starts on the picture's centre line
    // and longer numbers grow to the right.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(0.5f * size.width, 0.2f * size.height);
    TextPlate::fit(label);
    image->addChild(label);
    return image;
}

// Null for a missing picture; menuItemClicked tests each result before using it.
engine::Node* checkOf(engine::Node* image) {
    return image ? image->getChildByTag(ShopScene::kTagCheck) : nullptr;
}

}  // namespace

engine::Scene* ShopScene::createScene() { return engine::Scene::createWith("shop", create()); }

ShopScene* ShopScene::create() {
    return engine::autoreleased(new ShopScene(), &ShopScene::init);
}

ShopScene::~ShopScene() = default;

bool ShopScene::init() {
    if (!engine::Layer::init()) return false;
    addDesign();
    return true;
}

// The elapsed time is ignored: the three steps run once a frame and are not told how long it took.
void ShopScene::update(float) {
    updateTower();
    updateTowerBack();
    updateCloud();
}

// Runs once, from init. The coin panel has to exist before an item can be touched, because
// menuItemClicked calls it without a null test.
void ShopScene::addDesign() {
    engine::AudioEngine::getInstance()->playBackgroundMusic("sound/choose_map.mp3", true);
    engine::Size win = windowSize();
    Common::addSprite(this, "m_background.jpg", engine::Vec2(0.5f * win.width, 0.5f * win.height),
                      0);
    Common::addSprite(this, "shop_title.png", engine::Vec2(0.5f * win.width, 0.9f * win.height),
                      kZTitle);
    skyline = std::make_unique<Skyline>(this, win, Skyline::StripLeftBound::HalfWindow);
    coinLayer = CoinLayer::create();
    coinLayer->setPosition(0.95f * win.width, 0.93f * win.height);
    addChild(coinLayer, kZCoinPanel);
    coinLayer->keepInWindow();
    addButtons();
    addItems();
    scheduleUpdate();
    // The key's click follows the request for the menu; the button's comes first.
    ScreenControls::onBackKey(this, [] {
        Navigation::get().openMainMenu();
        ScreenControls::playClick();
    });
}

void ShopScene::addButtons() {
    engine::MenuItemImage* back = ScreenControls::backButton([] {
        ScreenControls::playClick();
        Navigation::get().openMainMenu();
    });
    engine::MenuItemImage* play = ScreenControls::playButton([this] {
        ScreenControls::playClick();
        // Inside this function the local play hides the method of the same name, so the call needs
        // this->.
        this->play();
    });
    ScreenControls::addMenu(this, {back, play}, kZButtons);
}

void ShopScene::addItems() {
    engine::Size win = windowSize();
    std::vector<engine::MenuItem*> menuItems;
    for (int index = 0; index < kPowerUpCount; ++index) {
        items[index] = initShopItem(kRows[index].image, kPrices[index], index);
        // Even steps of a fifth of the width: in a window 1000 wide, indexes 0 to 3 land at x =
        // 200, 400, 600 and 800.
        items[index]->setPosition(float(index + 1) * 0.2f * win.width, 0.5f * win.height);
        menuItems.push_back(items[index]);
    }
    ScreenControls::addMenu(this, menuItems, kZItems);
}

// Index must be a valid row, since the key comes from kRows and not from the arguments. A key
// never stored counts as not bought. The item gets two separate pictures, normal and selected,
// each with its own check mark, and both start in the same state. Name and tag are what
// menuItemClicked later identifies the item by.
engine::MenuItemSprite* ShopScene::initShopItem(const char* image, int price, int index) {
    bool bought = store()->getBoolForKey(kRows[index].key, false);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        itemImage(image, price, bought), itemImage(image, price, bought),
        [this](engine::Ref* sender) { menuItemClicked(sender); });
    item->setName(kRows[index].key);
    item->setTag(index);
    return item;
}

engine::MenuItemSprite* ShopScene::getItem(int index) const {
    return index >= 0 && index < kPowerUpCount ? items[index] : nullptr;
}

// The balance is written back whatever happened, unchanged after a refusal.
void ShopScene::menuItemClicked(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(sender);
    // The tag indexes kPrices and kRows below, so a sender of another type or with a tag out of
    // range is dropped before the balance is read or written.
    if (!item || item->getTag() < 0 || item->getTag() >= kPowerUpCount) return;
    const int index = item->getTag();
    const int price = kPrices[index];
    engine::Node* checks[] = {checkOf(item->getNormalImage()), checkOf(item->getSelectedImage())};
    int coins = store()->getIntegerForKey(Common::kCoin, 0);
    // While the shop is open the visible check mark stands for "bought"; the store is not read
    // again. The normal picture decides for both, which holds because the two marks are always
    // switched together.
    bool bought = checks[0] && checks[0]->isVisible();
    // Having exactly the price is enough and leaves 0. An item already bought never gets here,
    // whatever the balance: touching it again sells it back at full price. With 500 coins and a
    // price of 200, the first touch leaves 300 and the second returns to 500.
    if (!bought && coins < price) {
        ScreenControls::playEffect(kRefusedSound);
    } else {
        if (bought) {
            ScreenControls::playClick();
        } else {
            ScreenControls::playEffect(kRows[index].sound);
        }
        // Both pictures change, or the mark would differ while the item is held down, and the next
        // touch could misread the state.
        for (engine::Node* check : checks) {
            if (check) check->setVisible(!bought);
        }
        // A refund at the top of the int range stays there: wrapping would lose every coin.
        coins = !bought ? coins - price : coins > INT_MAX - price ? INT_MAX : coins + price;
        store()->setBoolForKey(item->getName(), !bought);
    }
    store()->setIntegerForKey(Common::kCoin, coins);
    // Told only after the new balance is stored, since the call carries no number itself.
    coinLayer->updateCoin();
}

// Level 1 goes through the tutorial, every time; a city of the player's is not level 1.
void ShopScene::play() {
    // Neither way hands the purchases on: each touch has already stored its key and the balance,
    // so leaving needs no saving step.
    if (Common::levelSelect() == 1 && !ChosenCity::isChosen()) {
        Navigation::get().openTutorial();
    } else {
        Navigation::get().openRun();
    }
}

}  // namespace vandrell

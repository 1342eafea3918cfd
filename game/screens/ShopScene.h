// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "screens/Skyline.h"

namespace vandrell {

class CoinLayer;

// The power-up shop between choosing a level and playing it: four one-run power-ups, each
// bought by one tap and refunded in full by a second, the coin balance, the skyline drifting
// behind, a play button (through the tutorial for level 1) and a back button and key that
// lead to a new main menu. What it sells is kept in the store's four power-up keys, which the
// next gameplay scene spends; "C_COIN" is written after every tap on a power-up.
class ShopScene : public engine::Layer {
public:
    static constexpr int kPowerUpCount = 4;
    // Coins per power-up, in shop order (coin x2, magnet, rebound, plane): the price labels
    // and the tap handler both read this one table.
    static constexpr int kPrices[kPowerUpCount] = {50, 100, 100, 50};
    // Tag of the check mark on each of an item's two images.
    static constexpr int kTagCheck = 10;
    static constexpr int kZTitle = 10;
    static constexpr int kZCoinPanel = 10;
    static constexpr int kZItems = 50;
    static constexpr int kZButtons = 100;

    // A new scene holding a new ShopScene.
    static engine::Scene* createScene();
    // The layer, autoreleased, or null when it cannot be initialised.
    static ShopScene* create();

    ~ShopScene() override;
    bool init() override;
    // The backdrop's three rows, once per frame.
    void update(float dt) override;

    // Starts the music and lays out the screen, the items, the buttons and the back key.
    void addDesign();
    // The item for power-up index (0..3) showing image and price, checked while bought. Its
    // name is the power-up's key, its tag the index. Autoreleased.
    engine::MenuItemSprite* initShopItem(const char* image, int price, int index);
    // Tap handler of the four items: buys (when the coins suffice) or refunds the power-up.
    void menuItemClicked(engine::Ref* sender);

    void updateTower() { skyline->updateTower(); }
    void updateTowerBack() { skyline->updateTowerBack(); }
    void updateCloud() { skyline->updateCloud(); }

    CoinLayer* getCoinLayer() const { return coinLayer; }
    const Skyline& getSkyline() const { return *skyline; }
    // The four items in shop order.
    engine::MenuItemSprite* getItem(int index) const;

protected:
    ShopScene() = default;

private:
    void addButtons();
    void addItems();
    void play();

    std::unique_ptr<Skyline> skyline;
    CoinLayer* coinLayer = nullptr;          // child of the shop
    engine::MenuItemSprite* items[kPowerUpCount] = {};  // children of the items' menu
};

}  // namespace vandrell

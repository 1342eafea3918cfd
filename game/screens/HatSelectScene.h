// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"
#include "engine/RefPtr.h"

namespace vandrell {

class CoinLayer;

// The hat shop popup over the main menu: hats 1 to 5 in two rows, the coin balance, a title
// and a back button over a dimmed window. A tap on an owned hat wears it; a tap on another
// buys and wears it when the coins suffice, and otherwise shows "Not enough coins" for one
// second. No tile plays a sound. The back button (at once, silent) and the back key (with the
// button sound, 0.1 s after release) close it: it removes itself from its parent, then calls
// the close function. Everything it changes lives in the store, unflushed.
class HatSelectScene : public engine::LayerColor {
public:
    static constexpr int kHatCount = 5;
    // Side of a tile: the hat images' 302 pixels at 0.7.
    static constexpr float kTileSize = 302.0f * 0.7f;
    static constexpr int kZTitle = 10;
    static constexpr int kZCoinPanel = 10;
    static constexpr int kZBackMenu = 100;
    static constexpr int kZMessage = 3;
    static constexpr float kBackKeyDelay = 0.1f;
    // Seconds a "Not enough coins" message stays.
    static constexpr float kMessageSeconds = 1.0f;

    // The popup, autoreleased, or null when it cannot be initialised.
    static HatSelectScene* create();

    bool init() override;
    // Lays out the blocker, title, coin panel, back button and key, and the five tiles.
    void addDesign();
    // Tap handler of every hat tile; sender is the tile's menu item (its tag is the hat).
    void menuItemCLicked(engine::Ref* sender);

    // Called after the popup has removed itself.
    void setFuncClose(std::function<void()> f) { funcClose = std::move(f); }
    // Called after every tap on a hat tile, a refused purchase included.
    void setFuncSelectHat(std::function<void()> f) { funcSelectHat = std::move(f); }

    CoinLayer* getCoinLayer() const { return coinLayer; }
    // The tiles' menu items, hats 1 to 5 in order.
    const std::vector<engine::RefPtr<engine::MenuItemSprite>>& getHatItems() const {
        return hatItems;
    }

protected:
    HatSelectScene() = default;

private:
    void addBackButton();
    void addBackKey();
    void addHatTiles();
    void buyHat(int hat);
    void showNotEnoughCoins();
    void close();

    CoinLayer* coinLayer = nullptr;           // child of the popup
    engine::LayerColor* hatLayer = nullptr;   // child of the popup; holds the tiles' menu
    std::vector<engine::RefPtr<engine::MenuItemSprite>> hatItems;
    std::function<void()> funcClose;
    std::function<void()> funcSelectHat;
};

}  // namespace vandrell

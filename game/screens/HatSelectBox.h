// SPDX-License-Identifier: MIT
#pragma once

#include "engine/LayerColor.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace vandrell {

// One picture of a hat shop tile: the hat filling the tile, with a lock, the price and a coin
// icon while the hat is not owned and a check mark while it is worn. The layer itself is
// invisible (red at opacity 0); only its children show. A tile's menu item is made of two of
// these for the same hat, its normal and its pressed picture.
class HatSelectBox : public engine::LayerColor {
public:
    static constexpr int kLockOpacity = 180;

    // A tile picture of size x size points for hat (1..5) at price coins, autoreleased, or
    // null when the layer cannot be initialised.
    static HatSelectBox* create(const engine::Size& size, int hat, int price);

    // Check mark exactly while the hat is worn; lock, price and coin icon hidden once it is
    // owned (a tile is never locked again: a new popup builds new tiles).
    void updateDesign();

    engine::Sprite* getHatImage() const { return hatImage; }
    engine::Sprite* getLock() const { return lock; }
    engine::Sprite* getCheck() const { return check; }
    engine::Sprite* getCoinIcon() const { return coinIcon; }
    engine::Label* getPriceLabel() const { return priceLabel; }

protected:
    HatSelectBox() = default;
    bool initWithHat(const engine::Size& size, int hat, int price);

private:
    void addParts(int price);

    // The hat image is a child of the tile; the other parts are children of the hat image,
    // placed in its unscaled space, so they scale with it.
    engine::Sprite* hatImage = nullptr;
    engine::Sprite* lock = nullptr;
    engine::Sprite* check = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* priceLabel = nullptr;
    int hat = 1;
};

}  // namespace vandrell

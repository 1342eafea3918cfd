// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Layer.h"

namespace engine {
class Label;
}

namespace vandrell {

// The coin balance panel: a coin icon and the balance, 165 x 55 points, positioned by its
// centre. The gameplay scene and both shops show it and call updateCoin after the balance
// changes.
class CoinLayer : public engine::Layer {
public:
    static constexpr float kWidth = 165.0f;
    static constexpr float kHeight = 55.0f;
    // Points between the coin icon and the balance, and kept between a shrunk balance and the
    // window's right edge.
    static constexpr float kEdgeGap = 6.0f;

    // The panel showing the stored balance, autoreleased, or null on failure.
    static CoinLayer* create();

    ~CoinLayer() override;
    bool init() override;

    // Lays out the icon and the balance label.
    void addDesign();
    // Shows the stored "C_COIN", read as text.
    void updateCoin();
    // From now on a balance too long to end left of the window's right edge is shrunk until it
    // does (the shops stand the panel near that edge). Call once the panel is placed.
    void keepInWindow();

    engine::Label* getBalanceLabel() const { return balanceLabel; }

protected:
    CoinLayer() = default;

private:
    void fitBalance();

    engine::Label* balanceLabel = nullptr;  // owned by this layer
    bool inWindow = false;
};

}  // namespace vandrell

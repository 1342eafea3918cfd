// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/LayerColor.h"

namespace engine {
class MenuItemSprite;
}

namespace vandrell {

// Asks the player to rate the game: a white rounded card in the middle of the window with the
// game's icon, a title, a two-line request and two text buttons, "Close" and "Rate". Either
// button stores "IsRateApp" (no flush) and removes the popup; "Rate" first asks the host to
// open the rating page. The popup dims what lies beneath once more and takes every touch
// that misses its buttons. It has no key handler: the back key belongs to the popup beneath.
class RatePopupLayer : public engine::LayerColor {
public:
    // Sizes of the card as fractions of the window.
    static constexpr float kCardWidth = 0.5f;
    static constexpr float kCardHeight = 0.3f;

    // The popup, autoreleased, or null when it cannot be initialised.
    static RatePopupLayer* create();

    bool init() override;
    // Lays out the card, its texts and rules, the touch blocker and the two buttons.
    void addDesign();

protected:
    RatePopupLayer() = default;

private:
    engine::Node* addCard();
    static void addCardFace(engine::Node* card);
    static void addCardTexts(engine::Node* card);
    void addBlocker();
    void addButtons(engine::Node* card);
    // A window-less button: text centred on a transparent box of the button's size; pressed,
    // the text is one size larger.
    static engine::MenuItemSprite* textButton(const std::string& text,
                                              const engine::Size& box);
    // Both answers end here: the answer is kept for good and the popup goes.
    void answer();
};

}  // namespace vandrell

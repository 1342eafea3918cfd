// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class MenuItem;
class MenuItemImage;
class Node;
}  // namespace engine

namespace vandrell {

// What the win, game-over and pause popups share: the modal dimmed backdrop with its title,
// the image buttons of their button line and, for the popups that end a run, counting it. The
// menu, the back key and the ways out are ScreenControls'. Static functions only. Main thread
// only.
class PopupLayout {
public:
    PopupLayout() = delete;

    // z-order of the rate popup inside the popup that offers it.
    static constexpr int kZRatePopup = 100;
    // Every this many ended runs the rate popup is offered.
    static constexpr int kRateEvery = 3;

    // Makes popup modal, dims the whole window (black, alpha 150) and shows title centred at
    // (0.5 W, 0.75 H), all at z-order 0 above the modal blocker.
    static void addDimmedTitle(engine::Node* popup, const std::string& title);
    // An image button on the popups' button line, centred at (x * W, 0.25 H). Its images are
    // stem + ".png" and, pressed, stem + "_ac.png". The action runs on release; no sound.
    static engine::MenuItemImage* button(const std::string& stem, float x,
                                         const std::function<void()>& action);
    // Counts one ended run ("GameEndCount", written and flushed) and, on every third while
    // "IsRateApp" is false, adds the rate popup to popup at kZRatePopup. Returns the count.
    static int countEndedRun(engine::Node* popup);
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/MenuItemImage.h"
#include "engine/Node.h"

namespace vandrell {

// What the screens and popups share: the back and play buttons in their corners, the menu that
// holds a screen's buttons, the click, the back-key listener and the way a popup closes. Static functions only. Main thread only.
class ScreenControls {
public:
    ScreenControls() = delete;

    // "icon_back.png" / "icon_back_ac.png" near the top-left corner, (0.6 w, H - 0.6 h) for its
    // own size w x h; runs action when released on it. Autoreleased.
    static engine::MenuItemImage* backButton(const std::function<void()>& action);
    // "m_icon_play.png" / "m_icon_play_ac.png" in the bottom-right corner, (W - 0.6 w, 0.6 h).
    static engine::MenuItemImage* playButton(const std::function<void()>& action);
    // Adds a menu at (0, 0) holding items, in order, to parent at z.
    static void addMenu(engine::Node* parent, const std::vector<engine::MenuItem*>& items, int z);
    // A keyboard listener on node (scene-graph priority) that runs action on the release of
    // the back key; other keys are ignored. The listener goes with the node's clean-up.
    static void onBackKey(engine::Node* node, const std::function<void()>& action);
    // The back key of a popup: plays "sound/button_1.mp3" at once, then closes popup after
    // delay seconds.
    static void backKeyClosesPopup(engine::Node* popup, float delay,
                                   const std::function<void()>& close);
    // Removes popup from its parent with clean-up (which also drops a close still pending on
    // its back key), then calls funcClose (when set); popup stays alive until funcClose has
    // returned.
    static void closePopup(engine::Node* popup, const std::function<void()>& funcClose);
    // Plays a sound effect once, at pitch 1, pan 0 and gain 1.
    static void playEffect(const char* file);
    // The buttons' click, "sound/button_1.mp3".
    static void playClick();
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#pragma once

namespace vandrell {

// Registers the screens for the host's --scene NAME, to look at one alone: "shop", "levels",
// "hats" and "tutorial". The two popups open over the menu's background in a scene of their
// own; closing one goes on to a new main menu, as it would have shown beneath.
class ScreenScenes {
public:
    ScreenScenes() = delete;

    static void registerAll();
};

}  // namespace vandrell

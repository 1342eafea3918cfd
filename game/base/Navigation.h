// SPDX-License-Identifier: MIT
#pragma once

namespace vandrell {

// Going from one screen to another. Screens, popups and the run ask for the next screen by
// what it is, and the composition root, which knows every scene, makes it: so no room needs
// the classes of a room above it. Each call replaces the running scene at once (a screen that
// cannot be made leaves the running one). Main thread only.
class Navigation {
public:
    virtual ~Navigation() = default;

    // A new main menu.
    virtual void openMainMenu() = 0;
    // A new power-up shop for the chosen level.
    virtual void openShop() = 0;
    // The tutorial that comes before a run of level 1.
    virtual void openTutorial() = 0;
    // A new run of the chosen level.
    virtual void openRun() = 0;
    // The level editor, with the row it was editing last.
    virtual void openEditor() = 0;
    // The city of the day: found (the pilot checks it once a day), chosen, then the shop.
    virtual void openCityOfTheDay() = 0;

    // The navigation installed, or, before there is one, a stand-in that logs each request
    // and stays where it is.
    static Navigation& get();
    // Installs navigation (not owned; it must stay until taken back with null).
    static void install(Navigation* navigation);
};

}  // namespace vandrell

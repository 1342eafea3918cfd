// SPDX-License-Identifier: MIT
#pragma once

#include "base/Navigation.h"

namespace vandrell {

// The screens the game goes between, made here where every scene is known.
class GameNavigation : public Navigation {
public:
    void openMainMenu() override;
    void openShop() override;
    void openTutorial() override;
    void openRun() override;
    void openEditor() override;
    void openCityOfTheDay() override;
};

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "base/Navigation.h"

#include "engine/Log.h"

namespace vandrell {

namespace {

// Before launch (and in tests of a screen alone) a request goes nowhere, visibly.
class NoNavigation : public Navigation {
public:
    void openMainMenu() override { refuse("the main menu"); }
    void openShop() override { refuse("the shop"); }
    void openTutorial() override { refuse("the tutorial"); }
    void openRun() override { refuse("a run"); }
    void openEditor() override { refuse("the editor"); }
    void openCityOfTheDay() override { refuse("the city of the day"); }

private:
    static void refuse(const char* what) {
        engine::Log::warning("no navigation installed: cannot open %s", what);
    }
};

NoNavigation noNavigation;
Navigation* installed = nullptr;

}  // namespace

Navigation& Navigation::get() { return installed ? *installed : noNavigation; }

void Navigation::install(Navigation* navigation) { installed = navigation; }

}  // namespace vandrell

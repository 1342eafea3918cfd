// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screens/HatSelectScene.h"
#include "screens/LevelSelectScene.h"
#include "screens/MainMenuScene.h"
#include "screens/ScreensTest.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

namespace vandrell {

namespace {

// Launches the game straight into each of four screens by name and checks that the running scene
// bears that name and holds the expected screen. For the two popups it then taps the back button
// and expects the main menu in their place. Each pass ends with a shutdown so that the next one
// launches afresh.
class ScreenScenes : public ScreensTest {};

// Each screen opens alone by name; a popup opened so leads on to the main menu when closed.
TEST_F(ScreenScenes, EachScreenOpensAloneByName) {
    const struct {
        const char* name;
        // A function per row, because the screen type to search for is a template argument and
        // cannot be stored as data.
        std::function<bool(GameHarness&)> shown;
        bool popup;
    } cases[] = {
        {"shop", [](GameHarness& g) { return g.find<ShopScene>() != nullptr; }, false},
        {"tutorial", [](GameHarness& g) { return g.find<TutorialScene>() != nullptr; }, false},
        {"levels", [](GameHarness& g) { return g.find<LevelSelectScene>() != nullptr; }, true},
        {"hats", [](GameHarness& g) { return g.find<HatSelectScene>() != nullptr; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(launchInto(c.name));
        EXPECT_EQ(game().runningScene()->getName(), c.name);
        EXPECT_TRUE(c.shown(game()));
        if (c.popup) {
            // 0.6 * 72 = 43.2 points in from the left and down from the top.
            game().tap(43.2f, 640.0f - 43.2f);  // the back button
            game().step(1);
            EXPECT_FALSE(c.shown(game()));
            EXPECT_NE(game().find<MainMenuScene>(), nullptr);
        }
        game().shutdown();
    }
}

}  // namespace

}  // namespace vandrell

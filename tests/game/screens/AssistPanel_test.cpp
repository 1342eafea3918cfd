// SPDX-License-Identifier: MIT
// The assist panel opened from the main menu, its choices stored as they are tapped, and the
// level select's mark on a city finished only with assists.

#include <gtest/gtest.h>

#include "base/Assists.h"
#include "engine/Menu.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "screens/AssistScene.h"
#include "screens/LevelSelectCell.h"
#include "screens/LevelSelectScene.h"
#include "screens/MainMenuScene.h"
#include "screens/ScreensTest.h"

namespace vandrell {

namespace {

class AssistPanel : public ScreensTest {
protected:
    void tap(const engine::Node* node) {
        game().tap(node->getParent()->convertToWorldSpace(node->getPosition()));
        game().step(1);
    }

    static engine::Rect boxOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        return engine::Rect(at.x - 0.5f * size.width, at.y - 0.5f * size.height, size.width,
                            size.height);
    }
};

// Top right, clear of every other button; the panel opens above the menu and closes again.
TEST_F(AssistPanel, TheMenusButtonOpensThePanelWithoutTouchingTheOtherButtons) {
    ASSERT_TRUE(game().launch());
    MainMenuScene* menu = game().find<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    engine::MenuItemImage* button = menu->getAssistButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->getPositionX(), 1136.0f - 36.0f);
    EXPECT_FLOAT_EQ(button->getPositionY(), 640.0f - 36.0f);
    for (const engine::Node* other : {menu->getSoundButton(), menu->getRateButton(),
                                      menu->getPlayButton(), menu->getHatShopButton(),
                                      menu->getPolicyButton()}) {
        EXPECT_FALSE(boxOf(button).intersectsRect(boxOf(other)));
    }
    tap(button);
    AssistScene* panel = game().find<AssistScene>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), menu);
    EXPECT_EQ(panel->getLocalZOrder(), MainMenuScene::kZPopup);
    game().pressBack();
    game().stepSeconds(0.2f);
    EXPECT_EQ(game().find<AssistScene>(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

// Each tap takes its choice at once and stores it; the next run plays with the set.
TEST_F(AssistPanel, EveryChoiceIsStoredAsItIsTappedAndTheNextRunTakesIt) {
    ASSERT_TRUE(game().launch());
    MainMenuScene* menu = game().find<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    tap(menu->getAssistButton());
    AssistScene* panel = game().find<AssistScene>();
    ASSERT_NE(panel, nullptr);
    const auto& items = panel->getChoiceItems();
    // Aim off, 8, 16, 24; speed 100, 85, 70; practice off, on.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_FALSE(panel->getAssists().any());
    const struct {
        size_t item;
        int aim, speed;
        bool practice;
    } taps[] = {{2, 16, 100, false}, {6, 16, 70, false}, {8, 16, 70, true},
                {0, 0, 70, true},    {4, 0, 100, true},  {7, 0, 100, false}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.item);
        tap(items[t.item]);
        EXPECT_EQ(panel->getAssists().aimRadius, t.aim);
        EXPECT_EQ(game().store()->getIntegerForKey(Assists::kAimKey, -1), t.aim);
        EXPECT_EQ(game().store()->getIntegerForKey(Assists::kSpeedKey, -1), t.speed);
        EXPECT_EQ(game().store()->getBoolForKey(Assists::kPracticeKey, false), t.practice);
    }
    tap(items[3]);
    Assists expected;
    expected.aimRadius = 24;
    EXPECT_EQ(Assists::forRun(), expected);
}

// A city won only with assists shows the mark and says so; one with a time shows the time.
TEST_F(AssistPanel, TheLevelSelectMarksACityFinishedOnlyWithAssists) {
    ASSERT_TRUE(game().launch());
    game().store()->setIntegerForKey("LevelOpen", 4);
    game().store()->setIntegerForKey("Score_1", 30);
    game().store()->setBoolForKey("AssistedWin_1", true);
    game().store()->setBoolForKey("AssistedWin_2", true);
    openScreen("levels");
    LevelSelectScene* popup = game().find<LevelSelectScene>();
    ASSERT_NE(popup, nullptr);
    const struct {
        int level;
        const char* text;  // "" for no label
        bool mark;
    } cases[] = {{1, "Best Time: 30", false}, {2, "Finished with assists", true}, {3, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto* tile =
            dynamic_cast<LevelSelectCell*>(popup->getTableView()->cellAtIndex(c.level - 1));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getBestTimeLabel()->isVisible(), *c.text != '\0');
        if (*c.text) {
            EXPECT_EQ(tile->getBestTimeLabel()->getString(), c.text);
        }
        EXPECT_EQ(tile->getAssistMark() && tile->getAssistMark()->isVisible(), c.mark);
    }
    // A reused tile showing a plain level hides the mark again.
    auto* tile = dynamic_cast<LevelSelectCell*>(popup->getTableView()->cellAtIndex(1));
    tile->setLevel(3);
    ASSERT_NE(tile->getAssistMark(), nullptr);
    EXPECT_FALSE(tile->getAssistMark()->isVisible());
    EXPECT_FALSE(tile->getBestTimeLabel()->isVisible());
}

}  // namespace

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/LayerColor.h"

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "play/GamePlayScene.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"
#include "popups/PopupTest.h"
#include "popups/RatePopupLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/ShopScene.h"

namespace vandrell {

namespace {

class EndPopups : public PopupTest {
protected:
    int storedInt(const char* key) {
        return game().store()->hasKey(key) ? game().store()->getIntegerForKey(key, 0) : -1;
    }
};

// Laid over the level, either popup takes the touch that would have opened the pause popup.
TEST_F(EndPopups, EitherPopupKeepsTouchesFromTheLevel) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "game over");
        game().setOption("scene", "gameplay");
        ASSERT_TRUE(game().launch());
        GamePlayScene* scene = game().find<GamePlayScene>();
        ASSERT_NE(scene, nullptr);
        engine::Vec2 pause = pauseButtonAt();
        engine::Layer* popup = win ? static_cast<engine::Layer*>(GameWinLayer::create())
                                   : static_cast<engine::Layer*>(GameOverLayer::create());
        ASSERT_NE(popup, nullptr);
        scene->addChild(popup, GamePlayScene::kZPopup);
        game().tap(pause);
        game().step(2);
        EXPECT_FALSE(scene->isPaused());
        popup->removeFromParent(true);
        game().tap(pause);  // the same tap without the popup pauses
        game().step(2);
        EXPECT_TRUE(scene->isPaused());
        game().shutdown();
    }
}

// Wins and losses count together; every ended run is written and flushed at once.
TEST_F(EndPopups, EveryThirdEndedRunOffersTheRatePopup) {
    ASSERT_NE(startRun(), nullptr);
    for (int run = 1; run <= 9; ++run) {
        const bool win = run % 2 == 0;
        SCOPED_TRACE(std::to_string(run) + (win ? " won" : " lost"));
        const int flushes = game().countTraces("store flushed");
        engine::Layer* popup = endRun(newRun(1), win);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(storedInt("GameEndCount"), run);
        EXPECT_NE(game().storeFile().find("int GameEndCount=" + std::to_string(run)),
                  std::string::npos);
        EXPECT_EQ(game().countTraces("store flushed"), flushes + 2);  // results, then count
        RatePopupLayer* rate = ratePopupOf(popup);
        EXPECT_EQ(rate != nullptr, run % 3 == 0);
        if (rate) {
            EXPECT_EQ(rate->getLocalZOrder(), 100);
        }
        // Above the badges too: they are added after the popup was built.
        if (rate && win) {
            engine::Node* badge = popup->getChildByName(GameWinLayer::kTimeBadge);
            ASSERT_NE(badge, nullptr);
            EXPECT_LT(badge->getLocalZOrder(), rate->getLocalZOrder());
        }
    }
    EXPECT_FALSE(game().store()->getBoolForKey("IsRateApp", false));
}

struct AnswerCase {
    const char* button;
    bool hostHasRate;
};

// Either answer is kept for good (without a flush): no later run offers the popup, and the
// runs are still counted. "Rate" asks the host first, and closes even when the host cannot.
TEST_F(EndPopups, AfterAnAnswerNoRunOffersItAgain) {
    for (const AnswerCase& c : {AnswerCase{"Close", true}, AnswerCase{"Rate", true},
                                AnswerCase{"Rate", false}}) {
        SCOPED_TRACE(std::string(c.button) + (c.hostHasRate ? "" : " without the host"));
        ASSERT_NE(startRun(), nullptr);
        std::vector<bool> answeredWhenAsked;
        if (c.hostHasRate) {
            engine::HostBridge::getInstance()->setMethod("openRate", [&] {
                answeredWhenAsked.push_back(game().store()->getBoolForKey("IsRateApp", false));
                return true;
            });
        }
        // The same install for every case: unanswered again, two runs ended.
        game().store()->setBoolForKey("IsRateApp", false);
        game().store()->setIntegerForKey("GameEndCount", 2);
        engine::Layer* popup = endRun(newRun(1), false);
        RatePopupLayer* rate = ratePopupOf(popup);
        ASSERT_NE(rate, nullptr);
        engine::MenuItemSprite* button = rateButton(rate, c.button);
        ASSERT_NE(button, nullptr);
        const int flushes = game().countTraces("store flushed");
        tapCentre(button);
        EXPECT_TRUE(game().store()->getBoolForKey("IsRateApp", false));
        EXPECT_EQ(game().countTraces("store flushed"), flushes);
        EXPECT_EQ(ratePopupOf(popup), nullptr);
        const bool rated = std::string(c.button) == "Rate";
        EXPECT_EQ(answeredWhenAsked, rated && c.hostHasRate ? std::vector<bool>{false}
                                                            : std::vector<bool>{});
        bool logged = false;
        for (const std::string& line : game().logs()) {
            logged |= line.find("Khong tim thay ham rate") != std::string::npos;
        }
        EXPECT_EQ(logged, rated && !c.hostHasRate);
        // The popup beneath is usable again.
        tapAt(buttonLine(0.6f));
        EXPECT_TRUE(runs<ShopScene>());
        for (int run = 4; run <= 6; ++run) {
            engine::Layer* later = endRun(newRun(1), run % 2 == 0);
            ASSERT_NE(later, nullptr);
            EXPECT_EQ(ratePopupOf(later), nullptr) << run;
        }
        EXPECT_EQ(storedInt("GameEndCount"), 6);
        game().shutdown();
    }
}

// While a finger is on it, a rate popup button shows its text one size larger.
TEST_F(EndPopups, RateButtonTextGrowsWhilePressed) {
    ASSERT_NE(startRun(), nullptr);
    game().store()->setIntegerForKey("GameEndCount", 2);
    RatePopupLayer* rate = ratePopupOf(endRun(newRun(1), true));
    ASSERT_NE(rate, nullptr);
    for (const char* text : {"Close", "Rate"}) {
        SCOPED_TRACE(text);
        engine::MenuItemSprite* button = rateButton(rate, text);
        ASSERT_NE(button, nullptr);
        auto shownSize = [&] {
            engine::Node* shown = button->getSelectedImage()->isVisible()
                                      ? button->getSelectedImage()
                                      : button->getNormalImage();
            engine::Label* label = buttonText(shown);
            return label && label->getString() == text ? label->getFontSize() : 0.0f;
        };
        EXPECT_EQ(shownSize(), 24.0f);
        button->selected();
        EXPECT_EQ(shownSize(), 28.0f);
        button->unselected();
        EXPECT_EQ(shownSize(), 24.0f);
    }
}

// The popup's dim lies over the whole run: the finish banner, the bar, the coin panel and the
// timer all lie under it, so only the popup's own title, badges and buttons read bright.
TEST_F(EndPopups, ThePopupsDimCoversTheWholeRun) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        GamePlayScene* scene = startRun();
        ASSERT_NE(scene, nullptr);
        engine::Layer* popup = endRun(scene, win);
        ASSERT_NE(popup, nullptr);
        for (engine::Node* child : scene->getChildren()) {
            if (child == popup) continue;
            EXPECT_LT(child->getLocalZOrder(), popup->getLocalZOrder());
        }
        std::vector<engine::LayerColor*> dims = allIn<engine::LayerColor>(popup);
        ASSERT_FALSE(dims.empty());
        EXPECT_EQ(dims.front()->getContentSize(), window());
        EXPECT_EQ(dims.front()->getOpacity(), 150);
        game().shutdown();
    }
}

TEST_F(EndPopups, WinBadgesShowTheRunsCoinsAndSeconds) {
    game().setOption("scene", "gameplay");
    ASSERT_TRUE(game().launch());
    const struct {
        int coins, seconds;
        const char* coinText;
        const char* timeText;
    } cases[] = {{0, 0, "0", "0"}, {17, 305, "17", "305"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinText);
        GameWinLayer* popup = GameWinLayer::create();
        ASSERT_NE(popup, nullptr);
        game().find<GamePlayScene>()->addChild(popup, GamePlayScene::kZPopup);
        popup->setScore(c.coins, c.seconds);
        const struct {
            const char* badge;
            float x;
            const char* title;
            const char* value;
        } badges[] = {{GameWinLayer::kCoinBadge, 0.4f, "Coin", c.coinText},
                      {GameWinLayer::kTimeBadge, 0.6f, "Time", c.timeText}};
        for (const auto& b : badges) {
            auto* badge = dynamic_cast<engine::Sprite*>(popup->getChildByName(b.badge));
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->getPosition(), engine::Vec2(b.x * 1136, 320));
            const engine::Size size = badge->getContentSize();
            std::vector<engine::Label*> labels = allIn<engine::Label>(badge);
            ASSERT_EQ(labels.size(), 2u);
            EXPECT_EQ(labels[0]->getString(), b.title);
            EXPECT_EQ(labels[0]->getPosition(),
                      engine::Vec2(0.5f * size.width, 0.65f * size.height));
            EXPECT_EQ(labels[1]->getString(), b.value);
            EXPECT_EQ(labels[1]->getPosition(),
                      engine::Vec2(0.5f * size.width, 0.35f * size.height));
            for (engine::Label* label : labels) {
                EXPECT_EQ(label->getFontSize(), 35.0f);
                EXPECT_EQ(label->getDisplayedColor(), engine::Color3B(255, 255, 255));
                EXPECT_NE(label->getTexture(), nullptr);  // the font was found
            }
        }
        popup->removeFromParent(true);
    }
}

struct LeaveCase {
    const char* name;
    bool win;
    float x;         // the button's place on the line
    bool toShop;     // else the main menu
    int levelAfter;  // "Level_Select" after the tap
};

// Continue plays the next level through the shop; replay the same one; exit goes home.
TEST_F(EndPopups, ButtonsLeadOnAndOnlyContinueChangesTheLevel) {
    const LeaveCase cases[] = {
        {"win continue", true, 0.5f, true, 4}, {"win replay", true, 0.7f, true, 3},
        {"win exit", true, 0.3f, false, 3},    {"over replay", false, 0.6f, true, 3},
        {"over exit", false, 0.4f, false, 3},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startRun(), nullptr);
        game().store()->setIntegerForKey("GameEndCount", 0);  // no rate popup in the way
        ASSERT_NE(endRun(newRun(3), c.win), nullptr);
        tapAt(buttonLine(c.x));
        EXPECT_EQ(runs<ShopScene>(), c.toShop);
        EXPECT_EQ(runs<MainMenuScene>(), !c.toShop);
        EXPECT_EQ(storedInt("Level_Select"), c.levelAfter);
        game().shutdown();
    }
}

// No upper bound: level 13 is played as the key rule lays it out, the row of level 12.
TEST_F(EndPopups, ContinueAfterTheLastLevelStoresThirteen) {
    ASSERT_NE(startRun(), nullptr);
    GamePlayScene* last = newRun(12);
    ASSERT_NE(last, nullptr);
    // Where the towers stand; which of them sink or drift is drawn anew each run.
    std::vector<engine::Vec2> row12;
    for (const auto& tree : last->getTrees()) row12.push_back(tree->origin);
    ASSERT_NE(endRun(last, true), nullptr);
    tapAt(buttonLine(0.5f));
    EXPECT_TRUE(runs<ShopScene>());
    EXPECT_EQ(storedInt("Level_Select"), 13);

    engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    game().step(1);
    GamePlayScene* next = game().find<GamePlayScene>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getLevel(), 13);
    std::vector<engine::Vec2> row13;
    for (const auto& tree : next->getTrees()) row13.push_back(tree->origin);
    EXPECT_EQ(row13, row12);
}

// An edited store's level: below 1 it played level 1, so continue chooses 2; at the top of the
// int range continue stays there instead of overflowing.
TEST_F(EndPopups, ContinueFromAnEditedLevelChoosesTheNextOneThatExists) {
    const struct {
        int stored, after;
    } cases[] = {{0, 2}, {-7, 2}, {2147483647, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_NE(startRun(), nullptr);
        game().store()->setIntegerForKey("GameEndCount", 0);
        ASSERT_NE(endRun(newRun(c.stored), true), nullptr);
        tapAt(buttonLine(0.5f));
        EXPECT_TRUE(runs<ShopScene>());
        EXPECT_EQ(storedInt("Level_Select"), c.after);
        game().shutdown();
    }
}

// Also over the rate popup, which then stays unanswered.
TEST_F(EndPopups, BackKeyOnEitherPopupLeadsToTheMainMenu) {
    for (bool win : {false, true}) {
        for (bool rateShown : {false, true}) {
            SCOPED_TRACE(std::string(win ? "win" : "over") + (rateShown ? " with rate" : ""));
            ASSERT_NE(startRun(), nullptr);
            game().store()->setIntegerForKey("GameEndCount", rateShown ? 2 : 0);
            engine::Layer* popup = endRun(newRun(1), win);
            ASSERT_NE(popup, nullptr);
            ASSERT_EQ(ratePopupOf(popup) != nullptr, rateShown);
            game().pressBack();
            game().step(1);
            EXPECT_TRUE(runs<MainMenuScene>());
            EXPECT_FALSE(runs<GamePlayScene>());
            EXPECT_FALSE(game().store()->hasKey("IsRateApp"));
            game().shutdown();
        }
    }
}

// The rate popup's blocker takes every touch that misses its two buttons: on the card, on
// the game-over popup's buttons beneath and on the level's pause button.
TEST_F(EndPopups, TouchesOutsideTheRateButtonsChangeNothing) {
    GamePlayScene* first = startRun();
    ASSERT_NE(first, nullptr);
    const engine::Vec2 pause = pauseButtonAt();
    game().store()->setIntegerForKey("GameEndCount", 2);
    GamePlayScene* scene = newRun(1);
    engine::Layer* popup = endRun(scene, false);
    ASSERT_NE(ratePopupOf(popup), nullptr);
    const engine::Vec2 places[] = {buttonLine(0.4f), buttonLine(0.6f), pause,
                                   {568, 320},       {568, 390},       {5, 5},
                                   {1130, 630}};
    for (const engine::Vec2& at : places) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        tapAt(at);
        ASSERT_EQ(game().find<GamePlayScene>(), scene);  // else the popups are gone
        EXPECT_NE(ratePopupOf(popup), nullptr);
        EXPECT_FALSE(scene->isPaused());
    }
    EXPECT_FALSE(game().store()->hasKey("IsRateApp"));
    EXPECT_EQ(storedInt("GameEndCount"), 3);
}

}  // namespace

}  // namespace vandrell

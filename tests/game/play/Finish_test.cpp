// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "harness/GamePlayTestAccess.h"
#include "play/EndGameTest.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"

namespace vandrell {

namespace {

class Finish : public EndGameTest {
protected:
    float markerX(GamePlayScene* scene) const { return scene->getRedArea()->getPositionX(); }

    // The scene's child at z of the finish overlay, or null.
    engine::Sprite* overlay(GamePlayScene* scene) const {
        for (engine::Node* child : scene->getChildren()) {
            if (child->getLocalZOrder() == GamePlayScene::kZFinishOverlay) {
                return dynamic_cast<engine::Sprite*>(child);
            }
        }
        return nullptr;
    }
};

TEST_F(Finish, TheHandExactlyTenPointsLeftOfTheMarkerWins) {
    const struct {
        float left;
        bool wins;
    } cases[] = {{10.0f, true}, {10.5f, false}, {0.0f, true}, {-200.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        GamePlayScene* scene = startRun();
        ASSERT_NE(scene, nullptr);
        placeFigure(scene, scene->getHand(), engine::Vec2(markerX(scene) - c.left, 780.0f));
        game().step(1);
        EXPECT_EQ(scene->hasWon(), c.wins);
        EXPECT_EQ(scene->getCharacterBodies().empty(), c.wins);
        game().shutdown();
    }
}

// Hand at 780 points: the figure walks down to 90 in (780 - 90) / 600 = 1.15 s, and the popup
// follows a second later.
TEST_F(Finish, TheFigureLandsAfterDAndThePopupComesOneSecondLater) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    const float x = markerX(scene) - 10.0f;
    placeFigure(scene, scene->getHand(), engine::Vec2(x, 780.0f));
    game().step(1);
    ASSERT_TRUE(scene->hasWon());

    // The finish frame: the rope, the character and the scene's own listeners are gone.
    EXPECT_TRUE(scene->getCharacterBodies().empty());
    EXPECT_EQ(scene->getHead(), nullptr);
    EXPECT_EQ(scene->getHand(), nullptr);
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()
                    ->getListenersForTarget(scene).empty());
    EXPECT_EQ(countEffect("sound/win.mp3"), 1);
    engine::Sprite* burst = overlay(scene);
    ASSERT_NE(burst, nullptr);
    EXPECT_NE(burst->getActionByTag(GamePlayScene::kTagAnimationFinish), nullptr);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(568, 320));
    EXPECT_GE(burst->getScaleX(), 1.0f);
    engine::Sprite* hero = scene->getFinishHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), scene->getWorldContainer());
    EXPECT_EQ(hero->getLocalZOrder(), 5);

    game().stepSeconds(1.15f - 2 * GameHarness::kFrame);
    EXPECT_GT(hero->getPositionY(), 90.0f);
    EXPECT_EQ(hero->getPositionX(), x);
    game().step(3);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 90.0f);
    // Walking in place now: its frames change.
    engine::Texture2D* frame = hero->getTexture();
    game().step(4);
    EXPECT_NE(hero->getTexture(), frame);

    // 2.15 s after the finish, not before.
    game().stepSeconds(2.15f - 1.15f - 8 * GameHarness::kFrame);
    EXPECT_EQ(game().find<GameWinLayer>(), nullptr);
    game().step(3);
    GameWinLayer* popup = game().find<GameWinLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), GamePlayScene::kZPopup);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_TRUE(popup->hasScore());
    EXPECT_EQ(popup->getSeconds(), int(scene->getElapsedTime()));
    EXPECT_FALSE(scene->isScheduledUpdate());
    // The run's results, then the popup's count of ended runs.
    EXPECT_EQ(game().countTraces("store flushed"), 2);
    // The overlay keeps shimmering under the popup.
    EXPECT_NE(burst->getActionByTag(GamePlayScene::kTagAnimationFinish), nullptr);
}

// After a win the back key no longer pauses; the pause button still does.
TEST_F(Finish, AfterAWinOnlyThePauseButtonPauses) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    placeFigure(scene, scene->getHand(), engine::Vec2(markerX(scene), 600.0f));
    game().step(1);
    ASSERT_TRUE(scene->hasWon());
    game().pressBack();
    game().step(2);
    EXPECT_FALSE(scene->isPaused());
    engine::MenuItemImage* pause = game().find<engine::MenuItemImage>();
    ASSERT_NE(pause, nullptr);
    game().tap(pause->getPosition());
    game().step(2);
    EXPECT_TRUE(scene->isPaused());
}

struct ResultCase {
    const char* name;
    bool won;
    int storedBest;  // -1: none stored
    int levelOpen;   // -1: none stored
    int bestAfter;   // -1: none stored
    int openAfter;   // -1: none stored
};

class Results : public Finish, public ::testing::WithParamInterface<ResultCase> {};

// Level 3 ended after 42.7 s.
TEST_P(Results, BestTimeAndOpenedLevel) {
    const ResultCase& c = GetParam();
    ASSERT_TRUE(game().launch());
    if (c.storedBest >= 0) game().store()->setIntegerForKey("Score_3", c.storedBest);
    if (c.levelOpen >= 0) game().store()->setIntegerForKey("LevelOpen", c.levelOpen);
    GamePlayScene* scene = startRun(3);
    ASSERT_NE(scene, nullptr);
    placeFigure(scene, scene->getHand(), engine::Vec2(400.0f, 1500.0f));
    const float startedAt = scene->getElapsedTime();
    while (scene->getElapsedTime() < 42.7f - GameHarness::kFrame / 2) game().step(1);
    EXPECT_NEAR(scene->getElapsedTime() - startedAt, 42.7f - startedAt, 0.02f);
    if (c.won) {
        placeFigure(scene, scene->getHand(), engine::Vec2(markerX(scene), 400.0f));
        game().step(1);
        ASSERT_TRUE(scene->hasWon());
        game().stepSeconds(2.0f);
        ASSERT_NE(game().find<GameWinLayer>(), nullptr);
    } else {
        // Dropped onto the bottom strip.
        for (b2Body* body : scene->getCharacterBodies()) body->SetType(b2_dynamicBody);
        placeFigure(scene, scene->getHead(), engine::Vec2(400.0f, 200.0f), false);
        ASSERT_GE(stepUntil([&] { return scene->hasLost(); }), 0);
        game().stepSeconds(2.1f);
        ASSERT_NE(game().find<GameOverLayer>(), nullptr);
    }
    auto key = [&](const char* name) {
        return game().store()->hasKey(name) ? game().store()->getIntegerForKey(name, 0) : -1;
    };
    EXPECT_EQ(key("Score_3"), c.bestAfter);
    EXPECT_EQ(key("LevelOpen"), c.openAfter);
    // Durable at once: the file on disk says so before the game ends.
    std::string file = game().storeFile();
    if (c.bestAfter >= 0) {
        EXPECT_NE(file.find("int Score_3=" + std::to_string(c.bestAfter)), std::string::npos);
    }
    if (c.openAfter >= 0) {
        EXPECT_NE(file.find("int LevelOpen=" + std::to_string(c.openAfter)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Level3, Results,
    ::testing::Values(ResultCase{"Best50Open3", true, 50, 3, 42, 4},
                      ResultCase{"Best42Open4", true, 42, 4, 42, 4},
                      ResultCase{"FasterBest30Stays", true, 30, 4, 30, 4},
                      ResultCase{"NoBestOpen7", true, -1, 7, 42, 7},
                      ResultCase{"NothingStored", true, -1, -1, 42, 4},
                      ResultCase{"LossChangesNeither", false, 50, 3, 50, 3}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

// A tampered store may choose the largest level there is: it plays the last row, and winning it
// opens no level beyond the int range.
TEST_F(Finish, WinningTheLargestStoredLevelOpensNoLevelBeyondIt) {
    GamePlayScene* scene = startRun(2147483647);
    ASSERT_NE(scene, nullptr);
    placeFigure(scene, scene->getHand(), engine::Vec2(markerX(scene), 400.0f));
    game().step(1);
    ASSERT_TRUE(scene->hasWon());
    game().stepSeconds(3.0f);
    EXPECT_EQ(game().store()->getIntegerForKey("LevelOpen", 0), 2147483647);
}

class Loss : public EndGameTest {};

TEST_F(Loss, TheGameOverPopupComesTwoSecondsAfterTheLosingTouch) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(stepUntil([&] { return scene->hasLost(); }), 0);
    EXPECT_EQ(countEffect("sound/die.mp3"), 1);
    EXPECT_TRUE(GamePlayTestAccess(scene).isCharacterBroken());
    const float lostAt = scene->getElapsedTime();
    game().stepSeconds(2.0f - 2 * GameHarness::kFrame);
    EXPECT_EQ(game().find<GameOverLayer>(), nullptr);
    EXPECT_EQ(game().countTraces("store flushed"), 0);
    game().step(2);
    GameOverLayer* popup = game().find<GameOverLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), GamePlayScene::kZPopup);
    EXPECT_EQ(game().musicStarted().back(), "sound/over_loop.mp3");
    // The run's results, then the popup's count of ended runs.
    EXPECT_EQ(game().countTraces("store flushed"), 2);
    EXPECT_FALSE(scene->isScheduledUpdate());
    // The timer stood still from the losing touch on.
    EXPECT_FLOAT_EQ(scene->getElapsedTime(), lostAt);
    // Later contacts of the loose parts change nothing.
    game().stepSeconds(1.0f);
    EXPECT_EQ(countEffect("sound/die.mp3"), 1);
    EXPECT_EQ(game().findAll<GameOverLayer>().size(), 1u);
}

}  // namespace

}  // namespace vandrell

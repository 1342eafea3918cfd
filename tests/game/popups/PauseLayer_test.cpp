// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/MenuItemImage.h"
#include "play/GamePlayScene.h"
#include "popups/GameOverLayer.h"
#include "popups/PauseLayer.h"
#include "popups/PopupTest.h"
#include "screens/MainMenuScene.h"
#include "screens/ShopScene.h"

namespace vandrell {

namespace {

class Pause : public PopupTest {
protected:
    size_t popups() { return game().findAll<PauseLayer>().size(); }
    void resume() { tapAt(buttonLine(0.5f)); }
};

TEST_F(Pause, PausingTwiceShowsOnePopup) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    const engine::Vec2 button = pauseButtonAt();
    tapAt(button);
    ASSERT_TRUE(scene->isPaused());
    // The second request comes by the back key, not the button, while the first popup is still up.
    // The count must stay at one by this route too.
    game().pressBack();
    game().step(1);
    EXPECT_EQ(popups(), 1u);
    PauseLayer* popup = game().find<PauseLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), GamePlayScene::kZPopup);
    // Modal: the pause button beneath does not hear the second tap either.
    tapAt(button);
    EXPECT_EQ(popups(), 1u);
    EXPECT_EQ(game().find<GamePlayScene>(), scene);
}

// Resume hands the frame loop back and goes; a new request shows a new popup.
TEST_F(Pause, ResumeRunsOnAndANewPauseShowsANewPopup) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    game().pressBack();
    game().step(1);
    const float pausedAt = scene->getElapsedTime();
    game().step(30);
    EXPECT_FLOAT_EQ(scene->getElapsedTime(), pausedAt);
    resume();
    EXPECT_EQ(popups(), 0u);
    EXPECT_FALSE(scene->isPaused());
    game().step(30);
    EXPECT_GT(scene->getElapsedTime(), pausedAt);
    tapAt(pauseButtonAt());
    EXPECT_TRUE(scene->isPaused());
    EXPECT_EQ(popups(), 1u);
}

TEST_F(Pause, ResumeWithoutAFunctionOnlyRemovesThePopup) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    PauseLayer* popup = PauseLayer::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup, GamePlayScene::kZPopup);
    // Counted with the popup already added, so its removal alone leaves one child fewer. The scene
    // was never paused here, which is why it must still be unpaused at the end.
    const size_t children = scene->getChildrenCount();
    resume();
    EXPECT_EQ(popups(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
    EXPECT_EQ(game().find<GamePlayScene>(), scene);
    EXPECT_FALSE(scene->isPaused());
}

// Leaving abandons the run: the same level stays chosen, and nothing of an ended run is
// recorded or counted.
TEST_F(Pause, LeavingRecordsNothing) {
    const struct {
        const char* name;
        float x;
        bool toShop;
    } cases[] = {{"replay", 0.7f, true}, {"exit", 0.3f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startRun(3), nullptr);
        // Set before leaving, so that a changed or lost value shows: the reads below fall back to
        // 0, not 3.
        game().store()->setIntegerForKey("LevelOpen", 3);
        tapAt(pauseButtonAt());
        ASSERT_EQ(popups(), 1u);
        tapAt(buttonLine(c.x));
        EXPECT_EQ(runs<ShopScene>(), c.toShop);
        EXPECT_EQ(runs<MainMenuScene>(), !c.toShop);
        EXPECT_EQ(game().store()->getIntegerForKey("Level_Select", 0), 3);
        EXPECT_EQ(game().store()->getIntegerForKey("LevelOpen", 0), 3);
        EXPECT_FALSE(game().store()->hasKey("Score_3"));
        EXPECT_FALSE(game().store()->hasKey("GameEndCount"));
        EXPECT_EQ(game().countTraces("store flushed"), 0);
        // Ends this game so that the next case's startRun begins with a new one.
        game().shutdown();
    }
}

// Between the fall and the game-over popup: the back key pauses nothing, and a pause the
// button opens keeps the screen to itself until it is resumed. Never two popups at once.
class PauseAfterALoss : public Pause {
protected:
    GamePlayScene* lose() {
        GamePlayScene* scene = startRun();
        if (!scene) return nullptr;
        placeFigure(scene, scene->getHead(), engine::Vec2(400.0f, 200.0f), false);
        stepUntil([&] { return scene->hasLost(); }, 600);
        game().step(1);
        return scene->hasLost() ? scene : nullptr;
    }
    size_t endPopups() { return game().findAll<GameOverLayer>().size(); }
};

TEST_F(PauseAfterALoss, TheBackKeyDoesNotPause) {
    GamePlayScene* scene = lose();
    ASSERT_NE(scene, nullptr);
    game().pressBack();
    game().step(1);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_EQ(popups(), 0u);
    game().stepSeconds(2.5f);
    EXPECT_EQ(endPopups(), 1u);
    EXPECT_EQ(popups(), 0u);
}

TEST_F(PauseAfterALoss, APauseOpenedFirstIsTheOnlyPopupUntilResumed) {
    GamePlayScene* scene = lose();
    ASSERT_NE(scene, nullptr);
    tapAt(pauseButtonAt());
    ASSERT_EQ(popups(), 1u);
    game().stepSeconds(2.5f);
    EXPECT_EQ(endPopups(), 0u);
    EXPECT_EQ(popups(), 1u);
    // The run's end was stored all the same.
    EXPECT_EQ(game().store()->getIntegerForKey("C_COIN", -1), scene->getCoins());
    resume();
    EXPECT_EQ(popups(), 0u);
    EXPECT_EQ(endPopups(), 1u);
    // Under the game-over popup neither pause way opens a second popup.
    game().pressBack();
    tapAt(pauseButtonAt());
    EXPECT_EQ(popups(), 0u);
}

// Paused during the finish walk and left before the win popup: the win still counts.
TEST_F(Pause, AWinLeftFromThePauseBeforeItsPopupIsStored) {
    const struct {
        const char* name;
        float button;  // exit, replay
    } cases[] = {{"exit", 0.3f}, {"replay", 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlayScene* scene = startRun();
        ASSERT_NE(scene, nullptr);
        placeFigure(scene, scene->getHand(),
                    engine::Vec2(scene->getRedArea()->getPositionX(), 780.0f));
        game().step(1);
        ASSERT_TRUE(scene->hasWon());
        tapAt(pauseButtonAt());
        ASSERT_EQ(popups(), 1u);
        tapAt(buttonLine(c.button));
        game().step(2);
        EXPECT_EQ(game().find<GamePlayScene>(), nullptr);
        EXPECT_EQ(game().store()->getIntegerForKey("LevelOpen", 0), 2);
        EXPECT_TRUE(game().store()->hasKey("Score_1"));
        EXPECT_NE(game().storeFile().find("int LevelOpen=2"), std::string::npos);
        game().shutdown();
    }
}

}  // namespace

}  // namespace vandrell

#include <gtest/gtest.h>

#include "GameOverLayer.h"
#include "GamePlayScene.h"
#include "GameWinLayer.h"
#include "engine/Director.h"
#include "engine/MenuItemImage.h"
#include "harness/GameTest.h"

namespace {

class EndPopups : public GameTest {
protected:
    // The pause button's centre, where a player would tap it (before any popup is added).
    engine::Vec2 pauseButtonAt() {
        engine::MenuItemImage* button = game().find<engine::MenuItemImage>();
        return button ? button->getPosition() : engine::Vec2();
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

TEST_F(EndPopups, WinPopupRecordsTheScoreItIsGiven) {
    ASSERT_TRUE(game().launch());
    GameWinLayer* popup = GameWinLayer::create();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->hasScore());
    popup->setScore(7, 42);
    EXPECT_TRUE(popup->hasScore());
    EXPECT_EQ(popup->getCoins(), 7);
    EXPECT_EQ(popup->getSeconds(), 42);
}

}  // namespace

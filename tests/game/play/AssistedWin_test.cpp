// SPDX-License-Identifier: MIT
// What a won run keeps with and without assists: an assisted win opens the next city and
// banks its coins, but stores no best time and is marked as assisted.

#include <gtest/gtest.h>

#include "base/Assists.h"
#include "base/Common.h"
#include "engine/Director.h"
#include "play/EndGameTest.h"
#include "play/RunRecord.h"
#include "popups/GameWinLayer.h"

namespace vandrell {

namespace {

class AssistedWin : public EndGameTest {
protected:
    // A run of level 1 with the player's assists set to set, won at once.
    void winWith(const Assists& set) {
        ASSERT_TRUE(game().launch());
        set.store();
        engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
        game().step(1);
        GamePlayScene* scene = game().find<GamePlayScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getAssists(), set);
        game().step(60);
        placeFigure(scene, scene->getHand(),
                    engine::Vec2(scene->getRedArea()->getPositionX(), 400.0f));
        game().step(1);
        ASSERT_TRUE(scene->hasWon());
        game().stepSeconds(3.0f);
        ASSERT_NE(game().find<GameWinLayer>(), nullptr);
    }
};

TEST_F(AssistedWin, OnlyARunWithoutAssistsStoresItsBestTime) {
    Assists aim, speed, practice;
    aim.aimRadius = 16;
    speed.speedPercent = 85;
    practice.practice = true;
    const struct {
        Assists set;
        bool best;
    } cases[] = {{aim, false}, {speed, false}, {practice, false}, {Assists(), true}};
    // One data directory for all: the plain win comes last, after the assisted ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.describe());
        winWith(c.set);
        EXPECT_EQ(game().store()->getIntegerForKey("Score_1", -1) != -1, c.best);
        EXPECT_TRUE(game().store()->getBoolForKey("AssistedWin_1", false));
        EXPECT_EQ(RunRecord::finishedOnlyWithAssists(1), !c.best);
        EXPECT_EQ(game().store()->getIntegerForKey("LevelOpen", 1), 2);
        game().shutdown();
    }
}

// The best-time path itself: an assisted time never counts, however short.
TEST_F(AssistedWin, TheBestTimePathRefusesAssistedTimes) {
    ASSERT_TRUE(game().launch());
    Assists aim;
    aim.aimRadius = 8;
    EXPECT_TRUE(RunRecord::recordBestTime(Common::levelBestKey(3), 50.5f, Assists()));
    EXPECT_FALSE(RunRecord::recordBestTime(Common::levelBestKey(3), 10.0f, aim));
    EXPECT_FALSE(RunRecord::recordBestTime(Common::levelBestKey(3), 50.9f, Assists()));
    EXPECT_EQ(game().store()->getIntegerForKey("Score_3", -1), 50);
    // A city won once with assists and once without shows its time.
    RunRecord::recordWin(3, aim);
    EXPECT_FALSE(RunRecord::finishedOnlyWithAssists(3));
}

}  // namespace

}  // namespace vandrell

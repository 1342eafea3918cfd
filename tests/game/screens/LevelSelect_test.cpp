// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "play/CityLibrary.h"
#include "popups/GameWinLayer.h"
#include "screens/CityCell.h"
#include "screens/LevelSelectCell.h"
#include "screens/LevelSelectScene.h"
#include "screens/ScreensTest.h"
#include "screens/ShopScene.h"

namespace vandrell {

namespace {

class LevelSelect : public ScreensTest {
protected:
    // Opens the popup alone and gives it a counting close function.
    LevelSelectScene* open() {
        if (!launchInto("levels")) return nullptr;
        return popupWithCounter();
    }

    LevelSelectScene* popupWithCounter() {
        LevelSelectScene* popup = game().find<LevelSelectScene>();
        if (popup) popup->setFuncClose(counter(closes));
        return popup;
    }

    // Centre of level's tile while the row is not scrolled.
    static engine::Vec2 tileAt(int level) {
        return engine::Vec2((level - 1) * LevelSelectCell::kSize + 0.5f * LevelSelectCell::kSize,
                            0.5f * LevelSelectCell::kSize);
    }

    LevelSelectCell* cell(LevelSelectScene* popup, int level) {
        return dynamic_cast<LevelSelectCell*>(popup->getTableView()->cellAtIndex(level - 1));
    }

    // A finger that goes down at from and moves to `to` over frames, then lifts there.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int frames) {
        game().touchDown(from.x, from.y);
        game().step(1);
        moveAndLift(from, to, frames);
    }

    // The finger already down at from moves to `to` over frames and lifts there.
    void moveAndLift(const engine::Vec2& from, const engine::Vec2& to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            engine::Vec2 at = from + (to - from) * (float(i) / float(frames));
            game().touchMove(at.x, at.y);
            game().step(1);
        }
        game().touchUp(to.x, to.y);
        game().step(1);
    }

    int closes = 0;
};

TEST_F(LevelSelect, OnAFreshInstallOnlyLevelOneIsOpenAndNoneHasABestTime) {
    LevelSelectScene* popup = open();
    ASSERT_NE(popup, nullptr);
    engine::TableView* table = popup->getTableView();
    ASSERT_EQ(table->getVisibleCells().size(), 5u);  // 1136 points show four tiles and a part
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        table->setContentOffset(engine::Vec2(-(level - 1) * LevelSelectCell::kSize, 0.0f));
        LevelSelectCell* tile = cell(popup, level);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getLevel(), level);
        EXPECT_EQ(tile->getLock()->isVisible(), level > 1);
        EXPECT_EQ(tile->getNameLabel()->getString(), Common::levelName(level));
        EXPECT_FALSE(tile->getBestTimeLabel()->isVisible());
        EXPECT_FALSE(tile->isSelect());
        EXPECT_EQ(tile->getLevelImage()->getDisplayedOpacity(), 255);  // not dimmed with the window
    }
}

TEST_F(LevelSelect, ALockedTilePlaysTheButtonAndTheClickAndChangesNothing) {
    LevelSelectScene* popup = open();
    ASSERT_NE(popup, nullptr);
    game().store()->setIntegerForKey(Common::kLevelSelect, 1);
    game().tap(tileAt(2));
    game().step(1);
    EXPECT_EQ(game().effectsPlayed(),
              (std::vector<std::string>{"sound/button_1.mp3", "sound/click.mp3"}));
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kLevelSelect, 0), 1);
    EXPECT_EQ(game().find<LevelSelectScene>(), popup);
    EXPECT_EQ(game().find<ShopScene>(), nullptr);
    EXPECT_EQ(closes, 0);
}

// The highlight shows while the finger is down and stays 0.1 s after the release.
TEST_F(LevelSelect, AnOpenTileStoresItsLevelAndOpensTheShop) {
    ASSERT_TRUE(game().launch());
    game().store()->setIntegerForKey(Common::kLevelOpen, 3);
    game().store()->setIntegerForKey(Common::kLevelSelect, 7);
    openScreen("levels");
    LevelSelectScene* popup = popupWithCounter();
    ASSERT_NE(popup, nullptr);
    game().touchDown(tileAt(3).x, tileAt(3).y);
    game().step(1);
    EXPECT_TRUE(cell(popup, 3)->isSelect());
    EXPECT_TRUE(game().effectsPlayed().empty());
    game().touchUp(tileAt(3).x, tileAt(3).y);
    game().step(1);
    EXPECT_EQ(game().effectsPlayed(),
              (std::vector<std::string>{"sound/button_1.mp3", "sound/button_1.mp3"}));
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kLevelSelect, 0), 3);
    EXPECT_NE(game().find<ShopScene>(), nullptr);
    EXPECT_EQ(game().find<LevelSelectScene>(), nullptr);
    EXPECT_EQ(closes, 0);  // the whole scene went, not the popup alone
}

TEST_F(LevelSelect, ATouchThatScrollsSelectsNothingAndPlaysNothing) {
    LevelSelectScene* popup = open();
    ASSERT_NE(popup, nullptr);
    const float before = popup->getTableView()->getContentOffset().x;
    game().touchDown(tileAt(1).x, tileAt(1).y);
    game().step(1);
    LevelSelectCell* first = cell(popup, 1);
    ASSERT_TRUE(first->isSelect());
    // 20 points: a scroll. The highlight stays for a tenth of a second.
    game().touchMove(tileAt(1).x - 20.0f, tileAt(1).y);
    game().step(3);
    EXPECT_TRUE(first->isSelect());
    game().stepSeconds(0.1f);
    EXPECT_FALSE(first->isSelect());
    // On, slowly, then lifted: nothing is chosen.
    moveAndLift(tileAt(1) - engine::Vec2(20.0f, 0.0f), tileAt(1) - engine::Vec2(80.0f, 0.0f), 20);
    EXPECT_LT(popup->getTableView()->getContentOffset().x, before);
    EXPECT_TRUE(game().effectsPlayed().empty());
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kLevelSelect, 0), 0);
    EXPECT_EQ(game().find<LevelSelectScene>(), popup);
}

// Tiles that scrolled out come back for other levels: each shows its own level in full.
TEST_F(LevelSelect, ReusedTilesShowTheirNewLevel) {
    ASSERT_TRUE(game().launch());
    game().store()->setIntegerForKey(Common::kLevelOpen, 10);
    game().store()->setIntegerForKey(Common::levelBestKey(1), 31);
    game().store()->setIntegerForKey(Common::levelBestKey(11), 58);
    openScreen("levels");
    LevelSelectScene* popup = popupWithCounter();
    ASSERT_NE(popup, nullptr);
    std::vector<LevelSelectCell*> made = game().findAll<LevelSelectCell>();
    drag(engine::Vec2(1000.0f, 140.0f), engine::Vec2(100.0f, 140.0f), 6);
    game().stepSeconds(3.0f);  // the row glides to its end
    engine::TableView* table = popup->getTableView();
    EXPECT_FLOAT_EQ(table->getContentOffset().x, table->minContainerOffset());
    ASSERT_NE(cell(popup, 12), nullptr);
    for (engine::TableViewCell* visible : table->getVisibleCells()) {
        auto* tile = dynamic_cast<LevelSelectCell*>(visible);
        if (!tile) {  // the tiles after the twelve: the city of the day, the player's own
            EXPECT_GE(visible->getIdx(), Common::kLevelCount);
            continue;
        }
        const int level = tile->getLevel();
        SCOPED_TRACE(level);
        EXPECT_EQ(level, visible->getIdx() + 1);
        EXPECT_EQ(tile->getNameLabel()->getString(), Common::levelName(level));
        EXPECT_EQ(tile->getLock()->isVisible(), level > 10);
        EXPECT_EQ(tile->getBestTimeLabel()->isVisible(), level == 11);
        if (level == 11) {
            EXPECT_EQ(tile->getBestTimeLabel()->getString(), "Best Time: 58");
        }
        EXPECT_EQ(tile->getLevelImage()->getTexture(),
                  engine::TextureCache::getInstance()->addImage(
                      "level_" + std::to_string(level) + ".png"));
    }
    // No tile was made for the scroll: the first ones were reused.
    for (LevelSelectCell* tile : game().findAll<LevelSelectCell>()) {
        EXPECT_NE(std::find(made.begin(), made.end(), tile), made.end());
    }
}

TEST_F(LevelSelect, AfterWinningLevelOneTileTwoOpensAndTileOneShowsTheTime) {
    GamePlayScene* scene = startRun(1);
    ASSERT_NE(scene, nullptr);
    // Held still high up for two seconds, then at the finish: a win in 2 s.
    placeFigure(scene, scene->getHand(), engine::Vec2(400.0f, 1500.0f));
    game().stepSeconds(2.0f);
    placeFigure(scene, scene->getHand(), engine::Vec2(scene->getRedArea()->getPositionX(), 780));
    game().step(1);
    ASSERT_TRUE(scene->hasWon());
    const int seconds = int(scene->getElapsedTime());
    ASSERT_EQ(seconds, 2);
    // The results are stored when the win popup comes.
    ASSERT_GE(stepUntil([&] { return game().find<GameWinLayer>() != nullptr; }), 0);
    openScreen("levels");
    LevelSelectScene* popup = popupWithCounter();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(cell(popup, 2)->getLock()->isVisible());
    EXPECT_TRUE(cell(popup, 3)->getLock()->isVisible());
    ASSERT_TRUE(cell(popup, 1)->getBestTimeLabel()->isVisible());
    EXPECT_EQ(cell(popup, 1)->getBestTimeLabel()->getString(),
              "Best Time: " + std::to_string(seconds));
    EXPECT_FALSE(cell(popup, 2)->getBestTimeLabel()->isVisible());
    game().tap(tileAt(2));
    game().step(1);
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kLevelSelect, 0), 2);
    EXPECT_NE(game().find<ShopScene>(), nullptr);
}

// A saved city's tile comes after the twelve and the city of the day. Tapped, it opens the
// shop and its play button a run of that very row (no tutorial, though level 1 is the one
// chosen); won, the tile shows the run's time.
TEST_F(LevelSelect, ASavedCitysTilePlaysItsRowAndShowsItsBestTimeAfterAWin) {
    ASSERT_TRUE(game().launch());
    CityRow row;
    row.name = "Short";
    row.towers = {{2, 4, 0}, {1, 6.5, 0}, {0, 8.5, 0}};
    row.finishX = 12;
    std::string message;
    ASSERT_TRUE(CityLibrary::save(row, CityLibrary::kCheckSeeds, message)) << message;
    const long index = Common::kLevelCount + LevelSelectScene::kDayTile;
    const auto tileOfTheCity = [&]() -> CityCell* {
        openScreen("levels");
        LevelSelectScene* popup = popupWithCounter();
        if (!popup) return nullptr;
        popup->getTableView()->setContentOffset(
            engine::Vec2(-float(index) * LevelSelectCell::kSize, 0.0f));
        return dynamic_cast<CityCell*>(popup->getTableView()->cellAtIndex(index));
    };
    CityCell* tile = tileOfTheCity();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getNameLabel()->getString(), "Short");
    EXPECT_FALSE(tile->getBestTimeLabel()->isVisible());
    const float middle = 0.5f * CityCell::kSize;
    game().tap(tile->convertToWorldSpace(engine::Vec2(middle, middle)));
    game().step(1);
    ASSERT_NE(game().find<ShopScene>(), nullptr);
    game().tap(1136.0f - 0.6f * 96.0f, 0.6f * 96.0f);
    game().step(1);
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTrees().size(), 2 * row.towers.size() + 1);  // twice, then the finish
    placeFigure(scene, scene->getHand(), engine::Vec2(400.0f, 1500.0f));
    game().stepSeconds(3.0f);
    placeFigure(scene, scene->getHand(), engine::Vec2(scene->getRedArea()->getPositionX(), 780));
    game().step(1);
    ASSERT_TRUE(scene->hasWon());
    const int seconds = int(scene->getElapsedTime());
    ASSERT_GE(stepUntil([&] { return game().find<GameWinLayer>() != nullptr; }), 0);
    tile = tileOfTheCity();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->getBestTimeLabel()->isVisible());
    EXPECT_EQ(tile->getBestTimeLabel()->getString(), "Best Time: " + std::to_string(seconds));
    EXPECT_FALSE(game().store()->hasKey(Common::levelBestKey(1)));
}

TEST_F(LevelSelect, TheBackButtonClosesAtOnceInSilence) {
    LevelSelectScene* popup = open();
    ASSERT_NE(popup, nullptr);
    engine::RefPtr<LevelSelectScene> keep(popup);
    game().tap(43.2f, 640.0f - 43.2f);  // the back button's centre (a 72-point image)
    game().step(1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(game().effectsPlayed().empty());
}

TEST_F(LevelSelect, TheBackKeyClosesATenthOfASecondAfterItsSound) {
    LevelSelectScene* popup = open();
    ASSERT_NE(popup, nullptr);
    engine::RefPtr<LevelSelectScene> keep(popup);
    game().pressBack();
    game().step(1);
    EXPECT_EQ(game().effectsPlayed(), std::vector<std::string>{"sound/button_1.mp3"});
    game().step(5);
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_EQ(closes, 0);
    game().step(1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(closes, 1);
}

}  // namespace

}  // namespace vandrell

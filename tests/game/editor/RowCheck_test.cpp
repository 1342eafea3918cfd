// SPDX-License-Identifier: MIT
// The pilot's check of a row: twenty seeds played one after the other, the outcome counted,
// the tower where the runs fell named, and nothing of the runs left in the store; a chosen
// city's own run keeps its best time under its own key.
#include "editor/RowCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "base/Assists.h"
#include "base/ChosenCity.h"
#include "base/Common.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "harness/GameTest.h"
#include "pilot/Pilot.h"
#include "pilot/PilotEyes.h"
#include "play/CityLibrary.h"
#include "play/GamePlayScene.h"

namespace vandrell {

namespace {

// The first city's opening, short.
CityRow shortRow() {
    CityRow row;
    row.name = "Short";
    row.towers = {{2, 4, 0}, {1, 6.5, 0}, {0, 8.5, 0}, {3, 11.5, 0}, {3, 14, 0}};
    row.finishX = 17;
    return row;
}

class RowCheckTest : public GameTest {
protected:
    std::optional<RowCheck::Summary> check(const CityRow& row, int seeds) {
        std::optional<RowCheck::Summary> result;
        RowCheck check(row, seeds, [&](const RowCheck::Summary& s) { result = s; });
        check.start();
        for (int i = 0; i < 60 * 60 && !result; ++i) game().step(1);
        return result;
    }
};

}  // namespace

TEST(RowCheckSums, FallsCountAgainstTheTowerBeforeThemInEitherCopy) {
    const CityRow row = shortRow();
    // Columns of 110 points; the second copy is shifted by 17 * 110 - 290 = 1580.
    EXPECT_EQ(RowCheck::towerBefore(row, 300.0f), -1);
    EXPECT_EQ(RowCheck::towerBefore(row, 4 * 110.0f), 0);
    EXPECT_EQ(RowCheck::towerBefore(row, 12 * 110.0f), 3);
    EXPECT_EQ(RowCheck::towerBefore(row, 1580.0f + 7 * 110.0f), 1);
    using R = LevelProof::Result;
    const std::vector<R> results = {{0, 0, true, 20.0f, 10}, {0, 1, false, 5.0f, 4},
                                    {0, 2, false, 6.0f, 5},  {0, 3, true, 30.0f, 14},
                                    {0, 4, false, 6.0f, 5}};
    const RowCheck::Summary s =
        RowCheck::summarize(row, results, {0, 12 * 110.0f, 1580.0f + 12 * 110.0f, 0, 5 * 110.0f});
    EXPECT_EQ(s.won, 2);
    EXPECT_EQ(s.worstTower, 3);
    EXPECT_EQ(s.lostThere, 2);
    EXPECT_EQ(s.text(), "won 2 of 5, median 25.0 s and 12 taps");
}

// Twenty seeds of a short row; the player's balance, power-ups and the host's seed are as
// they were, and no city stays chosen.
TEST_F(RowCheckTest, TwentySeedsOfAShortRowAndTheStoreAsItWas) {
    ASSERT_TRUE(game().launch());
    game().store()->setIntegerForKey(Common::kCoin, 321);
    game().store()->setBoolForKey(Common::kPlane, true);
    const std::optional<RowCheck::Summary> s = check(shortRow(), 20);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->runs, 20);
    EXPECT_EQ(s->won, 20) << s->text();
    EXPECT_GT(s->medianTaps, 0);
    EXPECT_GT(s->medianSeconds, 1.0f);
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kCoin, 0), 321);
    EXPECT_TRUE(game().store()->getBoolForKey(Common::kPlane, false));
    EXPECT_FALSE(game().store()->hasKey(CityLibrary::bestKeyFor(shortRow())));
    EXPECT_FALSE(engine::Application::getInstance()->hasLaunchOption("seed"));
    EXPECT_FALSE(ChosenCity::isChosen());
    EXPECT_EQ(engine::Director::getInstance()->getFastForwardFrames(), 0);
}

// The runs' coins and flushes never reach the file, not even for a moment a kill could
// keep: it is the same bytes on every frame of the check, and no save happens in it.
TEST_F(RowCheckTest, TheSettingsFileIsNotWrittenWhileTheRowIsChecked) {
    ASSERT_TRUE(game().launch());
    game().store()->setIntegerForKey(Common::kCoin, 321);
    ASSERT_TRUE(game().store()->flush());
    const std::string before = game().storeFile();
    const int saves = game().countTraces("store saved") + game().countTraces("store flushed");
    std::optional<RowCheck::Summary> result;
    RowCheck check(shortRow(), 2, [&](const RowCheck::Summary& s) { result = s; });
    check.start();
    int differing = 0;
    for (int i = 0; i < 60 * 60 && !result; ++i) {
        game().step(1);
        if (game().storeFile() != before) ++differing;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->won, 2);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(game().countTraces("store saved") + game().countTraces("store flushed"), saves);
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kCoin, 0), 321);
    EXPECT_FALSE(game().store()->isMemoryOnly());
    game().store()->setIntegerForKey(Common::kCoin, 322);
    game().stepSeconds(1.5f);
    EXPECT_NE(game().storeFile().find("int C_COIN=322\n"), std::string::npos);
}

// A gap nobody can swing over: the runs are lost, and against the tower before it.
TEST_F(RowCheckTest, TheTowerBeforeAGapTooWideIsWhereTheRunsFall) {
    ASSERT_TRUE(game().launch());
    CityRow row = shortRow();
    row.towers.push_back({1, 60, 0});
    row.finishX = 63;
    const std::optional<RowCheck::Summary> s = check(row, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->won, 0);
    EXPECT_EQ(s->worstTower, 4);
    EXPECT_EQ(s->lostThere, 3);
}

// The pilot checks without the player's assists, as the proof plays: the same runs with a
// forgiving aim, a slower game and practice's rebounds stored as without them.
TEST_F(RowCheckTest, ThePlayersAssistsDoNotHelpTheCheck) {
    ASSERT_TRUE(game().launch());
    CityRow row = shortRow();
    row.towers.push_back({1, 60, 0});
    row.finishX = 63;
    const std::optional<RowCheck::Summary> plain = check(row, 2);
    ASSERT_TRUE(plain);
    Assists helped;
    helped.aimRadius = 24;
    helped.speedPercent = 70;
    helped.practice = true;
    helped.store();
    const std::optional<RowCheck::Summary> assisted = check(row, 2);
    ASSERT_TRUE(assisted);
    ASSERT_EQ(assisted->results.size(), plain->results.size());
    for (size_t i = 0; i < plain->results.size(); ++i) {
        EXPECT_EQ(assisted->results[i].won, plain->results[i].won);
        EXPECT_EQ(assisted->results[i].seconds, plain->results[i].seconds);
        EXPECT_EQ(assisted->results[i].taps, plain->results[i].taps);
    }
    EXPECT_EQ(Assists::stored(), helped);
    EXPECT_FALSE(engine::Application::getInstance()->hasLaunchOption("assist"));
}

// A chosen city's won run keeps its time under the city's key and opens no level.
TEST_F(RowCheckTest, AChosenCitysRunKeepsItsOwnBestTime) {
    game().setOption("seed", "3");
    ASSERT_TRUE(game().launch());
    CityLibrary::choose(shortRow());
    game().store()->setIntegerForKey(Common::kLevelSelect, 4);
    game().store()->setIntegerForKey(Common::kLevelOpen, 4);
    engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    Pilot pilot(RowCheck::errorSeedFor(shortRow(), 3));
    GamePlayScene* run = nullptr;
    for (int i = 0; i < 60 * 90; ++i) {
        run = PilotEyes::runOnScreen();
        if (!run || run->hasWon() || run->hasLost()) break;
        pilot.play(PilotEyes::look(*run), GameHarness::kFrame);
        game().step(1);
    }
    ASSERT_TRUE(run && run->hasWon());
    EXPECT_EQ(run->getTrees().size(), 2 * shortRow().towers.size() + 1);
    game().stepSeconds(4.0f);
    const std::string key = CityLibrary::bestKeyFor(shortRow());
    EXPECT_EQ(game().store()->getIntegerForKey(key, -1), int(run->getElapsedTime()));
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kLevelOpen, 0), 4);
    EXPECT_FALSE(game().store()->hasKey(Common::levelBestKey(4)));
}

}  // namespace vandrell

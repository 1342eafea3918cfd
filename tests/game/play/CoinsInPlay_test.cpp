// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "harness/GamePlayTestAccess.h"
#include "physics/BodySync.h"
#include "play/CityLibrary.h"
#include "play/CoinLayer.h"
#include "play/EndGameTest.h"
#include "popups/GameWinLayer.h"

namespace vandrell {

namespace {

engine::Rect boxOf(const engine::Node* node) {
    const engine::Vec2 p = node->getPosition();
    const engine::Size s = node->getContentSize();
    return engine::Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
}

class CoinsInPlay : public EndGameTest {
protected:
    // Every coin sprite still in the level.
    std::vector<engine::Sprite*> coinsLeft(GamePlayScene* scene) const {
        std::vector<engine::Sprite*> out;
        const CoinPatternList& patterns = GamePlayTestAccess(scene).getCoinPatterns();
        for (size_t i = 0; i < patterns.size(); ++i) {
            // A placed pattern stands in the list twice, one entry after the other.
            if (i > 0 && patterns[i] == patterns[i - 1]) continue;
            for (const auto& sprite : patterns[i]->getSprites()) out.push_back(sprite.get());
        }
        return out;
    }

    // Whether the part's sprite box overlaps any coin left.
    bool touchesACoin(GamePlayScene* scene, b2Body* part) const {
        const engine::Rect box = boxOf(BodySync::spriteOf(part));
        for (engine::Sprite* coin : coinsLeft(scene)) {
            if (box.intersectsRect(boxOf(coin))) return true;
        }
        return false;
    }
};

// A coin under the hand stays; the same coin under the head goes, worth 1, or 2 with the
// coin x2 token, added to the balance (stored, shown) and to the run's coins.
TEST_F(CoinsInPlay, OnlyTheHeadCollects) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "coin x2" : "plain");
        GamePlayScene* scene =
            startRun(1, doubled ? std::vector<std::string>{"ICOINX2"} : std::vector<std::string>{});
        ASSERT_NE(scene, nullptr);
        const int balance = scene->getCoins();
        b2Body* head = scene->getHead();
        b2Body* hand = scene->getHand();
        b2Body* foot = scene->getCharacterBodies()[12];
        // The hand just left of the coin (the head is close to the hand), the foot on it.
        const std::pair<b2Body*, engine::Vec2> parts[] = {{hand, {-18, 0}}, {foot, {0, 0}}};
        for (const auto& [part, offset] : parts) {
            bool tried = false;
            for (engine::Sprite* coin : coinsLeft(scene)) {
                placeFigure(scene, part, coin->getPosition() + offset);
                BodySync::place(BodySync::spriteOf(part), part);
                ASSERT_TRUE(boxOf(BodySync::spriteOf(part)).intersectsRect(boxOf(coin)));
                BodySync::place(BodySync::spriteOf(head), head);
                if (touchesACoin(scene, head)) continue;
                tried = true;
                game().step(2);
                EXPECT_EQ(GamePlayTestAccess(scene).getRunCoins(), 0);
                EXPECT_NE(coin->getParent(), nullptr);
                break;
            }
            ASSERT_TRUE(tried) << "no coin lies clear of the head when the part is on it";
        }

        // Held here: the pattern lets go of a collected coin.
        engine::RefPtr<engine::Sprite> coin(coinsLeft(scene).front());
        size_t before = coinsLeft(scene).size();
        placeFigure(scene, head, coin->getPosition());
        game().step(1);
        const int collected = int(before - coinsLeft(scene).size());
        ASSERT_GE(collected, 1);
        EXPECT_EQ(coin->getParent(), nullptr);
        const int value = doubled ? 2 : 1;
        EXPECT_EQ(GamePlayTestAccess(scene).getRunCoins(), value * collected);
        EXPECT_EQ(scene->getCoins(), balance + value * collected);
        EXPECT_EQ(game().store()->getIntegerForKey("C_COIN", 0), balance + value * collected);
        EXPECT_EQ(scene->getCoinLayer()->getBalanceLabel()->getString(),
                  std::to_string(balance + value * collected));
        EXPECT_EQ(countEffect("sound/coin_collect.mp3"), collected);
        game().shutdown();
    }
}

TEST_F(CoinsInPlay, EveryCoinUnderTheHeadGoesInTheSameFrameEachWithItsSound) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    // Two neighbours in a row of a pattern; the head between them touches both.
    engine::Vec2 between;
    bool found = false;
    std::vector<engine::Sprite*> coins = coinsLeft(scene);
    for (size_t i = 0; i + 1 < coins.size() && !found; ++i) {
        const engine::Vec2 a = coins[i]->getPosition();
        const engine::Vec2 b = coins[i + 1]->getPosition();
        if (a.y == b.y && std::abs(b.x - a.x) <= 44.0f) {
            between = (a + b) * 0.5f;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    size_t before = coinsLeft(scene).size();
    placeFigure(scene, scene->getHead(), between);
    game().step(1);
    const int collected = int(before - coinsLeft(scene).size());
    EXPECT_GE(collected, 2);
    EXPECT_EQ(GamePlayTestAccess(scene).getRunCoins(), collected);
    EXPECT_EQ(countEffect("sound/coin_collect.mp3"), collected);
}

TEST_F(CoinsInPlay, NothingIsCollectedAfterALoss) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(stepUntil([&] { return GamePlayTestAccess(scene).isCharacterBroken(); }), 0);
    engine::Sprite* coin = coinsLeft(scene).front();
    b2Body* head = scene->getHead();
    ASSERT_NE(head, nullptr);
    head->SetType(b2_staticBody);
    head->SetTransform(b2Vec2(coin->getPositionX() / kPtmRatio, coin->getPositionY() / kPtmRatio),
                       0.0f);
    // The fall may have collected some on its way down.
    const int collected = GamePlayTestAccess(scene).getRunCoins();
    const int sounds = countEffect("sound/coin_collect.mp3");
    game().step(3);
    EXPECT_TRUE(boxOf(BodySync::spriteOf(head)).intersectsRect(boxOf(coin)));
    EXPECT_NE(coin->getParent(), nullptr);
    EXPECT_EQ(GamePlayTestAccess(scene).getRunCoins(), collected);
    EXPECT_EQ(countEffect("sound/coin_collect.mp3"), sounds);
}

// The popup shows what this run collected; the balance is the stored total.
TEST_F(CoinsInPlay, TheWinPopupGetsTheRunsCoinsNotTheBalance) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    const int balance = scene->getCoins();
    ASSERT_GT(balance, 0);
    placeFigure(scene, scene->getHead(), coinsLeft(scene).front()->getPosition());
    game().step(1);
    const int run = GamePlayTestAccess(scene).getRunCoins();
    ASSERT_GT(run, 0);
    placeFigure(scene, scene->getHand(), scene->getRedArea()->getPosition() + engine::Vec2(0, 500));
    game().step(1);
    ASSERT_TRUE(scene->hasWon());
    game().stepSeconds(3.0f);
    GameWinLayer* popup = game().find<GameWinLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCoins(), run);
    EXPECT_EQ(game().store()->getIntegerForKey("C_COIN", 0), balance + run);
}

}  // namespace

// A city of the player's with coins of its own has those, and only those, in both copies
// of its row (the towers' shift apart), each standing in the list twice as the seed's do.
TEST_F(CoinsInPlay, ACitysOwnCoinsTakeThePlaceOfTheSeedsInBothCopies) {
    ASSERT_TRUE(game().launch());
    CityRow row;
    row.name = "Coins";
    row.towers = {{2, 4, 0}, {1, 6.5, 0}, {0, 8.5, 0}};
    row.finishX = 12;
    row.coins = {{2, 5, 6}, {4, 9, 8.5}};
    CityLibrary::choose(row);
    engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    game().step(1);
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    const CoinPatternList& patterns = GamePlayTestAccess(scene).getCoinPatterns();
    const float shift = 12 * 110.0f - 290.0f;
    const engine::Vec2 at[] = {{5 * 110.0f, 600.0f}, {9 * 110.0f, 850.0f},
                               {5 * 110.0f + shift, 600.0f}, {9 * 110.0f + shift, 850.0f}};
    const char* files[] = {"coin_2", "coin_4", "coin_2", "coin_4"};
    ASSERT_EQ(patterns.size(), 8u);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(patterns[2 * k], patterns[2 * k + 1]);
        EXPECT_EQ(patterns[2 * k]->getArea().origin, at[k]);
        engine::RefPtr<Coin> same = engine::adopt(Coin::createWithFileName(files[k]));
        EXPECT_EQ(patterns[2 * k]->getRows(), same->getRows());
        EXPECT_FALSE(patterns[2 * k]->getSprites().empty());
    }
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "play/CoinLayer.h"
#include "screens/HatSelectBox.h"
#include "screens/HatSelectScene.h"
#include "screens/ScreensTest.h"

namespace vandrell {

namespace {

// Opens the hat shop alone with a chosen balance, taps its tiles or closes it, and checks the
// outcome in three places: the stored coins, the unlocked and worn hats that Common reports, and
// what the tiles show. The two counters record how often the popup calls back after a tap on a
// tile or on closing. Tests pass the popup from open() to the tile helpers, which look tiles up by
// hat number, starting at 1.
class HatShop : public ScreensTest {
protected:
    // Opens the shop alone with coins, counting its two functions' calls.
    HatSelectScene* open(int coins = Common::kFirstLaunchCoins) {
        if (!game().launch()) return nullptr;
        // Written after the launch, which provides the store, and before the screen opens, so the
        // popup is built with this balance.
        game().store()->setIntegerForKey(Common::kCoin, coins);
        openScreen("hats");
        HatSelectScene* popup = game().find<HatSelectScene>();
        if (popup) {
            popup->setFuncClose(counter(closes));
            popup->setFuncSelectHat(counter(selected));
        }
        return popup;
    }

    static engine::Vec2 tileAt(int hat) {
        const engine::Vec2 at[] = {{0.3f, 0.65f}, {0.5f, 0.65f}, {0.7f, 0.65f},
                                   {0.4f, 0.3f},  {0.6f, 0.3f}};
        // Hat numbers start at 1 and the table at 0. Hat 2 gives (0.5 * 1136, 0.65 * 640) = (568,
        // 416), with y counted upwards. A hat outside 1 to 5 would read past the table.
        return engine::Vec2(at[hat - 1].x * 1136.0f, at[hat - 1].y * 640.0f);
    }

    // Both pictures of hat's tile.
    std::vector<HatSelectBox*> boxes(HatSelectScene* popup, int hat) {
        engine::MenuItemSprite* item = popup->getHatItems().at(size_t(hat - 1)).get();
        // A picture of another type becomes null here, which expectTile reports before using it.
        return {dynamic_cast<HatSelectBox*>(item->getNormalImage()),
                dynamic_cast<HatSelectBox*>(item->getSelectedImage())};
    }

    // What a tile shows: owned (no lock, price, coin) and worn (check), the same on both
    // pictures.
    void expectTile(HatSelectScene* popup, int hat, bool owned, bool worn) {
        SCOPED_TRACE("hat " + std::to_string(hat));
        for (HatSelectBox* box : boxes(popup, hat)) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getLock()->isVisible(), !owned);
            EXPECT_EQ(box->getPriceLabel()->isVisible(), !owned);
            EXPECT_EQ(box->getCoinIcon()->isVisible(), !owned);
            EXPECT_EQ(box->getCheck()->isVisible(), worn);
        }
    }

    // The fallback of -1 tells a missing key from a balance that was spent down to 0.
    int coins() { return game().store()->getIntegerForKey(Common::kCoin, -1); }

    int closes = 0;
    int selected = 0;
};

TEST_F(HatShop, AFreshInstallWearsHatOneAndLocksTheOthersAtThreeHundred) {
    HatSelectScene* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getHatItems().size(), 5u);
    expectTile(popup, 1, true, true);
    for (int hat = 2; hat <= 5; ++hat) {
        expectTile(popup, hat, false, false);
        HatSelectBox* box = boxes(popup, hat).front();
        // Drawn so: the see-through tile and popup keep their alpha to themselves.
        EXPECT_EQ(box->getLock()->getDisplayedOpacity(), 180);
        EXPECT_EQ(box->getHatImage()->getDisplayedOpacity(), 255);
        EXPECT_EQ(box->getPriceLabel()->getString(), "300");
        EXPECT_EQ(popup->getHatItems()[size_t(hat - 1)]->getTag(), hat);
    }
    // The tiles fill 211.4 points whatever the hat image's own size.
    HatSelectBox* box = boxes(popup, 2).front();
    EXPECT_FLOAT_EQ(box->getContentSize().width, 211.4f);
    // The content size leaves out the node's own scale, so the drawn width is the product of the
    // two.
    EXPECT_FLOAT_EQ(box->getHatImage()->getContentSize().width * box->getHatImage()->getScale(),
                    211.4f);
}

TEST_F(HatShop, ExactlyThreeHundredCoinsBuyHatTwoAndWearIt) {
    // The exact price is the edge case: 300 - 300 leaves 0, and the purchase must still go
    // through.
    HatSelectScene* popup = open(300);
    ASSERT_NE(popup, nullptr);
    game().tap(tileAt(2));
    game().step(1);
    EXPECT_EQ(coins(), 0);
    // The label belongs to the popup that is still open, so it must follow the purchase without a
    // reopening.
    EXPECT_EQ(popup->getCoinLayer()->getBalanceLabel()->getString(), "0");
    EXPECT_TRUE(Common::isHatUnlock(2));
    EXPECT_EQ(Common::hatSelect(), 2);
    expectTile(popup, 1, true, false);
    expectTile(popup, 2, true, true);
    expectTile(popup, 3, false, false);
    EXPECT_TRUE(game().effectsPlayed().empty());  // no tile plays a sound
    EXPECT_EQ(selected, 1);

    // Back to the owned hat 1: worn again for nothing.
    game().tap(tileAt(1));
    game().step(1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(Common::hatSelect(), 1);
    expectTile(popup, 1, true, true);
    expectTile(popup, 2, true, false);
    EXPECT_EQ(selected, 2);
}

// Each owned hat tapped is the one worn, stored as its own number (a hat without art would
// read back as hat 1, so the order avoids ending on it).
TEST_F(HatShop, TappingAnOwnedHatWearsExactlyThatHat) {
    HatSelectScene* popup = open(0);
    ASSERT_NE(popup, nullptr);
    for (int hat = 2; hat <= 5; ++hat) Common::unlockHat(hat);
    for (int hat : {4, 2, 5, 1, 3}) {
        game().tap(tileAt(hat));
        game().step(1);
        EXPECT_EQ(game().store()->getIntegerForKey(Common::kHatSelect, -1), hat);
        for (int other = 1; other <= 5; ++other) expectTile(popup, other, true, other == hat);
    }
    EXPECT_EQ(coins(), 0);
}

TEST_F(HatShop, EachRefusedTapShowsItsOwnMessageForOneSecond) {
    // One coin below the price, the highest balance that must still be refused.
    HatSelectScene* popup = open(299);
    ASSERT_NE(popup, nullptr);
    for (int hat : {2, 3, 5}) {
        game().tap(tileAt(hat));
        // Ten frames between taps stagger the messages, so all three are up together and then go
        // one at a time.
        game().step(10);
    }
    EXPECT_EQ(countLabels("Not enough coins"), 3);
    EXPECT_EQ(selected, 3);  // told after refused taps too
    EXPECT_EQ(coins(), 299);
    EXPECT_EQ(Common::hatSelect(), 1);
    for (int hat = 2; hat <= 5; ++hat) EXPECT_FALSE(Common::isHatUnlock(hat));
    expectTile(popup, 1, true, true);
    // Taps at frames 1, 11 and 21: each message goes 60 frames (a second) after its tap.
    game().step(28);  // frame 58
    EXPECT_EQ(countLabels("Not enough coins"), 3);
    const int left[] = {2, 1, 0};  // frames 62, 72, 82
    game().step(4);
    for (int expected : left) {
        EXPECT_EQ(countLabels("Not enough coins"), expected);
        game().step(10);
    }
    EXPECT_TRUE(game().effectsPlayed().empty());
}

TEST_F(HatShop, TheBackButtonClosesAtOnceInSilenceAndTheKeyAfterItsSound) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        HatSelectScene* popup = open();
        ASSERT_NE(popup, nullptr);
        // Closing takes the popup out of the scene. This reference keeps it alive so that its
        // parent can still be read afterwards.
        engine::RefPtr<HatSelectScene> keep(popup);
        if (key) {
            game().pressBack();
            // Six frames are a tenth of a second at 60 frames a second. The sound has played by
            // then but the popup has not closed; the shared step below is the seventh frame, on
            // which it does.
            game().step(6);
            EXPECT_EQ(closes, 0);
            EXPECT_EQ(game().effectsPlayed(), std::vector<std::string>{"sound/button_1.mp3"});
        } else {
            // The button's centre is 43.2 points from the left and top edges; y counts upwards,
            // hence the subtraction from 640.
            game().tap(43.2f, 640.0f - 43.2f);
        }
        game().step(1);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(closes, 1);
        if (!key) {
            EXPECT_TRUE(game().effectsPlayed().empty());
        }
        // The counter belongs to the fixture and outlives the game, so it is cleared before the
        // second pass expects exactly one close.
        closes = 0;
        game().shutdown();
    }
}

}  // namespace

}  // namespace vandrell

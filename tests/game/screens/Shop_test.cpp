// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "harness/GamePlayTestAccess.h"
#include "play/CoinLayer.h"
#include "screens/HatSelectScene.h"
#include "screens/MainMenuScene.h"
#include "screens/ScreensTest.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

namespace vandrell {

namespace {

// Plays the power-up shop as a customer would: it sets a balance, taps items and buttons at their
// screen positions, and checks coins, sounds, check marks and stored flags. open() launches the
// game and reopen() puts a new shop on screen with a given balance and cleared records, so a test
// hears only what its own taps caused. Bought flags live in the store and outlast a shop, which
// the tests either rely on or undo with a refund. Later tests follow the way out of the shop,
// through the tutorial into a run or back to the menu.
const char* const kKeys[] = {"ICOINX2", "IMAGNET", "IREBOUND", "IPLANE"};
// Each value is an index into kKeys and also the item's tag and place in the row, so the two lists
// must keep the same order.
enum Item { kCoinX2, kMagnet, kRebound, kPlane };

class Shop : public ScreensTest {
protected:
    // Launches, sets the balance and opens a new shop.
    ShopScene* open(int coins) {
        // Null tells the caller that the launch failed; the caller's own check then stops the
        // test.
        if (!game().launch()) return nullptr;
        return reopen(coins);
    }

    // The balance is stored before the shop is built. Nothing else is reset: power-ups bought
    // earlier stay bought. openScreen() clears the records, so sounds from opening don't count.
    ShopScene* reopen(int coins) {
        game().store()->setIntegerForKey(Common::kCoin, coins);
        openScreen("shop");
        return game().find<ShopScene>();
    }

    // Where a player taps an item: its centre, on the middle line.
    static engine::Vec2 itemAt(int index) {
        // The four items stand at fifths of the width: index 0 at 227.2 and index 3 at 908.8.
        return engine::Vec2(float(index + 1) * 0.2f * 1136.0f, 320.0f);
    }

    void tapItem(int index) {
        game().tap(itemAt(index));
        game().step(1);
    }

    // Both images of an item show the check exactly when bought.
    void expectChecked(ShopScene* shop, int index, bool bought) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        engine::MenuItemSprite* item = shop->getItem(index);
        ASSERT_NE(item, nullptr);
        // The menu item swaps its two images while pressed, so a check mark on only one of them
        // would flicker.
        for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
            engine::Node* check = image->getChildByTag(ShopScene::kTagCheck);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->isVisible(), bought) << kKeys[index];
        }
        EXPECT_EQ(game().store()->getBoolForKey(kKeys[index], false), bought) << kKeys[index];
    }

    // The fallback of -1 tells a balance that was never stored from a real zero.
    int coins() { return game().store()->getIntegerForKey(Common::kCoin, -1); }

    // Returns an empty string when nothing has been played, so a comparison fails instead of
    // reading past the end.
    std::string lastEffect() {
        std::vector<std::string> played = game().effectsPlayed();
        return played.empty() ? "" : played.back();
    }
};

// The balance goes 100, 50 after coin x2, still 50 after the refused magnet, 0 after the plane,
// and 50 again when coin x2 is given back at its full price.
TEST_F(Shop, AHundredCoinsBuyCoinX2AndThePlaneButNotTheMagnetAndASecondTapRefunds) {
    ShopScene* shop = open(100);
    ASSERT_NE(shop, nullptr);
    tapItem(kCoinX2);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(lastEffect(), "sound/select_power_up_coins_x2.mp3");
    expectChecked(shop, kCoinX2, true);
    tapItem(kMagnet);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(lastEffect(), "sound/click.mp3");
    expectChecked(shop, kMagnet, false);
    tapItem(kPlane);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(lastEffect(), "sound/select_power_up_plane.mp3");
    EXPECT_EQ(shop->getCoinLayer()->getBalanceLabel()->getString(), "0");
    tapItem(kCoinX2);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(lastEffect(), "sound/button_1.mp3");
    expectChecked(shop, kCoinX2, false);
    expectChecked(shop, kPlane, true);
    EXPECT_EQ(shop->getCoinLayer()->getBalanceLabel()->getString(), "50");
}

TEST_F(Shop, ExactlyFiftyCoinsBuyCoinX2OrThePlaneNotTheMagnetOrTheRebound) {
    const struct {
        int item;
        bool bought;
        const char* sound;
    } cases[] = {
        {kCoinX2, true, "sound/select_power_up_coins_x2.mp3"},
        {kMagnet, false, "sound/click.mp3"},
        {kRebound, false, "sound/click.mp3"},
        {kPlane, true, "sound/select_power_up_plane.mp3"},
    };
    ASSERT_TRUE(game().launch());
    for (const auto& c : cases) {
        SCOPED_TRACE(kKeys[c.item]);
        // A new shop and a fresh 50 coins for each case, so that one purchase can't affect the
        // next.
        ShopScene* shop = reopen(50);
        ASSERT_NE(shop, nullptr);
        tapItem(c.item);
        EXPECT_EQ(coins(), c.bought ? 0 : 50);
        // Compares the whole list, so a second sound, such as a click along with the purchase,
        // would fail.
        EXPECT_EQ(game().effectsPlayed(), std::vector<std::string>{c.sound});
        expectChecked(shop, c.item, c.bought);
        // Reopening resets the coins but not the flags, so the purchase is undone by the second
        // tap, which refunds it.
        if (c.bought) tapItem(c.item);  // back to nothing bought for the next case
    }
}

TEST_F(Shop, APowerUpBoughtOnAnEarlierVisitIsCheckedAndOneTapRefundsIt) {
    ASSERT_TRUE(game().launch());
    ShopScene* shop = reopen(100);
    // The rebound costs 100, the entire balance, so the full refund at the end is easy to tell.
    tapItem(kRebound);
    ASSERT_EQ(coins(), 0);
    // Back to the menu and into a new shop: the rebound is still bought.
    game().tap(43.2f, 640.0f - 43.2f);
    game().step(1);
    ASSERT_NE(game().find<MainMenuScene>(), nullptr);
    openScreen("shop");
    shop = game().find<ShopScene>();
    ASSERT_NE(shop, nullptr);
    expectChecked(shop, kRebound, true);
    expectChecked(shop, kMagnet, false);
    tapItem(kRebound);
    EXPECT_EQ(coins(), 100);
    expectChecked(shop, kRebound, false);
}

// At the largest balance a refund keeps it there: wrapping round would take every coin. A
// purchase from it then leaves the rest.
TEST_F(Shop, ARefundAtTheLargestBalanceKeepsItThere) {
    ASSERT_TRUE(game().launch());
    game().store()->setBoolForKey(kKeys[kPlane], true);
    ShopScene* shop = reopen(INT_MAX);
    ASSERT_NE(shop, nullptr);
    expectChecked(shop, kPlane, true);
    tapItem(kPlane);
    EXPECT_EQ(coins(), INT_MAX);
    expectChecked(shop, kPlane, false);
    tapItem(kCoinX2);
    EXPECT_EQ(coins(), INT_MAX - 50);
}

// The items stand above the drifting city, the buttons above everything; title and balance
// at the top.
TEST_F(Shop, LayoutPutsTheItemsAboveTheSkyline) {
    ShopScene* shop = open(100);
    ASSERT_NE(shop, nullptr);
    // The skyline's first towers appear on a frame, and front() below needs at least one.
    game().step(1);
    const engine::Node* title = nullptr;
    for (engine::Node* child : shop->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // The title is recognised by its texture, the same pointer the cache returns for the file.
        if (sprite && sprite->getTexture() ==
                          engine::TextureCache::getInstance()->addImage("shop_title.png")) {
            title = sprite;
        }
    }
    ASSERT_NE(title, nullptr);
    const engine::Node* items = shop->getItem(0)->getParent();
    // In points, the title belongs at (568, 576) and the coin panel at (1079.2, 595.2). The items'
    // menu stays at the origin, so its items' positions are window positions.
    const struct {
        const engine::Node* node;
        float x, y;
        int z;
    } cases[] = {
        {title, 0.5f * 1136.0f, 0.9f * 640.0f, 10},
        {shop->getCoinLayer(), 0.95f * 1136.0f, 0.93f * 640.0f, 10},
        {items, 0.0f, 0.0f, 50},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.node->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(c.node->getPositionY(), c.y);
        EXPECT_EQ(c.node->getLocalZOrder(), c.z);
    }
    // The city's rows are the shop's own children, beneath the items.
    EXPECT_GT(items->getLocalZOrder(), Skyline::kZNearCloud);
    EXPECT_EQ(shop->getSkyline().getTowers().front()->getParent(), shop);
}

TEST_F(Shop, ThePriceLabelsReadTheOnePriceTable) {
    ShopScene* shop = open(100);
    ASSERT_NE(shop, nullptr);
    const char* expected[] = {"50", "100", "100", "50"};
    for (int index = 0; index < ShopScene::kPowerUpCount; ++index) {
        engine::MenuItemSprite* item = shop->getItem(index);
        EXPECT_EQ(item->getName(), kKeys[index]);
        EXPECT_EQ(item->getTag(), index);
        // The price is drawn on both images of an item, so both must agree with the table.
        for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
            std::string text;
            for (engine::Node* child : image->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) text = label->getString();
            }
            EXPECT_EQ(text, expected[index]);
        }
    }
}

// Play goes through the tutorial exactly for level 1 (also when none was ever chosen), every
// time; the tutorial starts no music and its play button starts the run.
TEST_F(Shop, PlayShowsTheTutorialBeforeEveryRunOfLevelOneOnly) {
    const engine::Vec2 play(1136.0f - 0.6f * 96.0f, 0.6f * 96.0f);
    ASSERT_TRUE(game().launch());
    // 0: nothing stored; -3: an edited store, which plays level 1.
    for (int level : {0, 1, 1, 2, 7, 12, -3}) {
        SCOPED_TRACE(level);
        if (level != 0) game().store()->setIntegerForKey(Common::kLevelSelect, level);
        ASSERT_NE(reopen(100), nullptr);
        game().tap(play);
        game().step(1);
        EXPECT_EQ(game().effectsPlayed(), std::vector<std::string>{"sound/button_1.mp3"});
        // Takes in 0, 1 and -3, the cases that play level 1.
        if (level <= 1) {
            ASSERT_NE(game().find<TutorialScene>(), nullptr);
            EXPECT_EQ(game().find<GamePlayScene>(), nullptr);
            EXPECT_TRUE(game().musicStarted().empty());
            // Drops the shop's click, so that the check after the next tap hears only the
            // tutorial's play button.
            game().clearRecords();
            game().tap(play);
            game().step(1);
            EXPECT_TRUE(game().effectsPlayed().empty());
        }
        GamePlayScene* run = game().find<GamePlayScene>();
        ASSERT_NE(run, nullptr);
        // Anything below 1 runs as level 1, so -3 gives 1 while 12 stays 12.
        EXPECT_EQ(run->getLevel(), std::max(1, level));
    }
}

TEST_F(Shop, PowerUpsBoughtBeforeTheTutorialAreUsedByItsRun) {
    ShopScene* shop = open(200);
    ASSERT_NE(shop, nullptr);
    game().store()->setIntegerForKey(Common::kLevelSelect, 1);
    tapItem(kPlane);
    tapItem(kMagnet);
    game().tap(1136.0f - 0.6f * 96.0f, 0.6f * 96.0f);
    game().step(1);
    ASSERT_NE(game().find<TutorialScene>(), nullptr);
    EXPECT_TRUE(game().store()->getBoolForKey(Common::kPlane, false));
    game().clearRecords();
    game().pressBack();  // the tutorial has no back key
    game().stepSeconds(2.0f);
    ASSERT_NE(game().find<TutorialScene>(), nullptr);
    EXPECT_TRUE(game().effectsPlayed().empty());
    game().tap(1136.0f - 0.6f * 96.0f, 0.6f * 96.0f);
    game().step(1);
    GamePlayScene* run = game().find<GamePlayScene>();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(GamePlayTestAccess(run).getPowerUp().plane);
    EXPECT_TRUE(GamePlayTestAccess(run).getPowerUp().magnet);
    EXPECT_FALSE(GamePlayTestAccess(run).getPowerUp().coinX2);
    EXPECT_FALSE(game().store()->getBoolForKey(Common::kPlane, true));
    EXPECT_EQ(game().store()->getIntegerForKey(Common::kCoin, -1), 50);
}

TEST_F(Shop, TheBackButtonAndTheBackKeyLeadToANewMainMenu) {
    // Each way out gets a launch of its own, closed by the shutdown at the end of the pass.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        ASSERT_NE(open(100), nullptr);
        if (key) {
            game().pressBack();
        } else {
            game().tap(43.2f, 640.0f - 43.2f);
        }
        game().step(1);
        EXPECT_NE(game().find<MainMenuScene>(), nullptr);
        EXPECT_EQ(game().find<ShopScene>(), nullptr);
        // One click: the button's before the menu is built, the key's once it is asked for
        // (after whatever the new menu plays as it starts).
        std::vector<std::string> played = game().effectsPlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), "sound/button_1.mp3"), 1);
        ASSERT_FALSE(played.empty());
        // The button's click comes before the new menu's sounds and the key's click after them, so
        // it is looked for at opposite ends of the list.
        EXPECT_EQ(key ? played.back() : played.front(), "sound/button_1.mp3");
        game().shutdown();
    }
}

// Both shops stand the panel near the right edge: a balance of four digits or more shrinks to
// stay whole on screen, and goes back to its size when it fits again.
TEST_F(Shop, EitherShopShowsALongBalanceWhole) {
    ASSERT_TRUE(game().launch());
    const struct {
        const char* screen;
        int coins;
        engine::Vec2 tap;  // a purchase; (0, 0) for none
        int after;
    } cases[] = {
        {"shop", 100, {}, 100},
        {"shop", 12345, {}, 12345},
        {"shop", 1000, itemAt(kMagnet), 900},  // shrunk, then whole again
        {"hats", 100, {}, 100},
        {"hats", 10200, {0.5f * 1136.0f, 0.65f * 640.0f}, 9900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.coins));
        game().store()->setIntegerForKey(Common::kCoin, c.coins);
        // Locks hat 2 again, so that the tap in the last row is a purchase: 10200 - 300 = 9900.
        game().store()->setBoolForKey("hat_2_unlocked", false);
        openScreen(c.screen);
        CoinLayer* panel = c.screen == std::string("shop")
                               ? game().find<ShopScene>()->getCoinLayer()
                               : game().find<HatSelectScene>()->getCoinLayer();
        // A default vector is (0, 0), which marks the rows where nothing is bought.
        if (c.tap != engine::Vec2()) {
            game().tap(c.tap);
            game().step(1);
        }
        engine::Label* balance = panel->getBalanceLabel();
        ASSERT_EQ(balance->getString(), std::to_string(c.after));
        const engine::Size size = balance->getContentSize();
        // Converts the label's right edge through its own transform, so any shrinking is included
        // in the result.
        const float right = balance->convertToWorldSpace(engine::Vec2(size.width, 0.0f)).x;
        EXPECT_LE(right, 1136.0f);
        // Three digits fit at full size. The third row starts at 1000, shrunk, and must return to
        // scale 1 at 900.
        if (c.after < 1000) {
            EXPECT_EQ(balance->getScale(), 1.0f) << "as laid out";
        }
    }
}

TEST_F(Shop, TheShopPlaysTheMapMusicAndDropsTheOldestStripHalfAWindowLeft) {
    ASSERT_TRUE(game().launch());
    game().clearRecords();
    // Replaces the scene directly because openScreen() clears the records after its step, and the
    // start of the music would be lost.
    engine::Director::getInstance()->replaceScene(ShopScene::createScene());
    game().step(1);
    EXPECT_EQ(game().musicStarted(), std::vector<std::string>{"sound/choose_map.mp3"});
    ShopScene* shop = game().find<ShopScene>();
    ASSERT_NE(shop, nullptr);
    // Half a second of frames, by which time a second strip must follow the first; it takes over
    // as the front one when the oldest is dropped.
    game().step(30);
    ASSERT_GE(shop->getSkyline().getBackStrips().size(), 2u);
    engine::Sprite* oldest = shop->getSkyline().getBackStrips().front();
    ASSERT_GT(oldest->getContentSize().width, 1136.0f + 2.0f);
    // -580 after this frame's move: past half a window, not past half its own width.
    oldest->setPositionX(-579.8f);
    game().step(1);
    // The limit here is half a window, -568. The main menu keeps a strip at about the same place
    // until its right edge has left the screen.
    EXPECT_NE(shop->getSkyline().getBackStrips().front(), oldest);
}

}  // namespace

}  // namespace vandrell

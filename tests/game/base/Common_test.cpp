// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/null/NullAudioDevice.h"
#include "base/Common.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"

namespace vandrell {

namespace {

using Pieces = std::vector<std::string>;

// Tests the Common helpers, from pure functions to ones that act on the running game. Splitting
// and the level and hat tables are checked by return value alone. The CommonStore tests launch the
// game first, then compare what the helpers do with the settings store, the scene tree and the
// null audio device. The last test drives real taps through a scene to see which menu receives
// them.
struct SplitCase {
    std::string text;
    std::string delimiter;
    Pieces expected;
};

// Each delimiter found closes a piece, even an empty one, while the text after the last delimiter
// counts only if it is not empty. So "a,b,,c" keeps its empty third piece, "a,b," ends at "b", and
// "," alone gives one empty piece.
TEST(CommonSplit, KeepsInnerEmptiesAndDropsATrailingOne) {
    const SplitCase cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"a,b,", ",", {"a", "b"}},
        {"", ",", {}},
        {",", ",", {""}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"1 <> 2<><>3", "<>", {"1 ", " 2", "", "3"}},
        {"a<>", "<>", {"a"}},
        {"a<b", "<>", {"a<b"}},
        // An empty delimiter must not loop forever.
        {"abc", "", {"abc"}},
        {"", "", {}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Common::split(c.text, c.delimiter), c.expected)
            << "'" << c.text << "' at '" << c.delimiter << "'";
    }
}

// The tables themselves are data; these are the facts the screens rely on: the first and
// last entries sit at levels 1 and 12 and hats 1 and 16, every level has its own upper-case
// name, and nothing outside the tables can be shown or bought.
TEST(CommonTables, LevelNamesAndKeys) {
    EXPECT_EQ(Common::levelName(1), "WASHINGTON DC");
    EXPECT_EQ(Common::levelName(12), "KARACHI");
    std::set<std::string> names;
    for (int level = 1; level <= 12; ++level) {
        const std::string name = Common::levelName(level);
        EXPECT_FALSE(name.empty()) << level;
        // Looks for lower-case letters instead of demanding upper-case ones, so the space in
        // "WASHINGTON DC" passes.
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), ::islower)) << name;
        names.insert(name);
    }
    // A set drops duplicates, so two levels sharing a name would leave fewer than 12 entries.
    EXPECT_EQ(names.size(), 12u) << "each level its own city";
    // The levels just outside 1 to 12 give an empty name, so a caller can pass them without
    // reading beyond the table.
    EXPECT_EQ(Common::levelName(0), "");
    EXPECT_EQ(Common::levelName(13), "");
    EXPECT_EQ(Common::levelBestKey(3), "Score_3");
    EXPECT_EQ(Common::levelBestKey(12), "Score_12");
}

TEST(CommonTables, HatPrices) {
    EXPECT_EQ(Common::hatPrice(1), 0) << "the hat everyone starts with";
    EXPECT_EQ(Common::hatPrice(7), 75);
    EXPECT_EQ(Common::hatPrice(16), 500);
    for (int hat = 2; hat <= 5; ++hat) EXPECT_EQ(Common::hatPrice(hat), 300) << "on sale: " << hat;
    // Outside the table a hat can never be bought.
    EXPECT_EQ(Common::hatPrice(0), INT_MAX);
    EXPECT_EQ(Common::hatPrice(17), INT_MAX);
}

class CommonStore : public GameTest {};

TEST_F(CommonStore, HatsAndCounterUseTheirKeys) {
    ASSERT_TRUE(game().launch());
    // With nothing stored yet, the selected hat is 1, the one whose price is 0.
    EXPECT_EQ(Common::hatSelect(), 1);
    EXPECT_FALSE(Common::isHatUnlock(12));
    Common::unlockHat(12);
    Common::selectHat(3);
    // Reading the raw key pins the name used on disk. A check through Common alone would still
    // pass if reader and writer both changed the key, yet players' existing saves would lose their
    // hats.
    EXPECT_TRUE(game().store()->getBoolForKey("hat_12_unlocked", false));
    EXPECT_TRUE(Common::isHatUnlock(12));
    EXPECT_EQ(game().store()->getIntegerForKey("hat_select", 0), 3);
    EXPECT_EQ(Common::hatSelect(), 3);

    // The count is taken as a starting point because earlier steps may have flushed already; the
    // three calls must then add exactly three.
    int flushes = game().countTraces("store flushed");
    EXPECT_EQ(Common::autoCountAndInc("GameEndCount"), 1);
    EXPECT_EQ(Common::autoCountAndInc("GameEndCount"), 2);
    EXPECT_EQ(Common::autoCountAndInc("GameEndCount"), 3);
    EXPECT_EQ(game().countTraces("store flushed"), flushes + 3);
    // Flushed: on disk at once, without waiting for the automatic save.
    EXPECT_NE(game().storeFile().find("int GameEndCount=3"), std::string::npos);
    // At the top of the int range the count stays there instead of wrapping round.
    game().store()->setIntegerForKey("GameEndCount", INT_MAX);
    EXPECT_EQ(Common::autoCountAndInc("GameEndCount"), INT_MAX);
    EXPECT_EQ(game().store()->getIntegerForKey("GameEndCount", 0), INT_MAX);
}

TEST_F(CommonStore, AddSpriteAndFrameAnimation) {
    ASSERT_TRUE(game().launch());
    engine::Layer* parent = engine::Layer::create();
    engine::Sprite* sprite = Common::addSprite(parent, "icon_coin.png", engine::Vec2(40, 30), 7);
    ASSERT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(40, 30));
    // The anchor is the middle, so the position given to addSprite places the sprite's centre, not
    // its corner.
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_GT(sprite->getContentSize().width, 0.0f);

    std::vector<std::string> frames;
    for (int n = 1; n <= 5; ++n) frames.push_back("finish/" + std::to_string(n) + ".png");
    // The number is the length of the whole animation, not of one frame: 0.75 seconds over 5 files
    // gives the 0.15 per frame checked below.
    engine::Animate* animate = Common::animateWithArrayFiles(frames, 0.75f);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.75f);
    const auto& list = animate->getAnimation()->getFrames();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.15f);
    // The same file twice shares one texture; each frame is the texture's full size.
    engine::Animate* again = Common::animateWithArrayFiles({"finish/1.png"}, 1.0f);
    engine::Texture2D* texture = list[0].spriteFrame->getTexture();
    EXPECT_EQ(again->getAnimation()->getFrames()[0].spriteFrame->getTexture(), texture);
    EXPECT_EQ(list[0].spriteFrame->getRect().size.width, texture->getContentSize().width);
    // An empty list has no frames to divide the duration by and gives a null pointer, so a caller
    // whose list may be empty must check before running the result.
    EXPECT_EQ(Common::animateWithArrayFiles({}, 1.0f), nullptr);
}

TEST_F(CommonStore, SoundSwitchSetsBothVolumes) {
    ASSERT_TRUE(game().launch());
    // The cast gives null if the backend holds another kind of device, and the assertion then ends
    // the test before the pointer is used. The backend keeps ownership.
    auto* audio = dynamic_cast<engine::null::NullAudioDevice*>(
        engine::Director::getInstance()->getBackend()->audioDevice.get());
    ASSERT_NE(audio, nullptr);
    // changeSoundVolumn takes no argument and works from the stored SoundOn, so the key is set
    // before each call. Off is tried first: once both volumes are seen at 0, the later 1 must come
    // from the second call and not from a starting value.
    game().store()->setBoolForKey("SoundOn", false);
    Common::changeSoundVolumn();
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio->getMusicVolume(), 0.0f);
    game().store()->setBoolForKey("SoundOn", true);
    Common::changeSoundVolumn();
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio->getMusicVolume(), 1.0f);
}

TEST_F(CommonStore, OverlayMenuSwallowsTouchesMeantForTheSceneBeneath) {
    ASSERT_TRUE(game().launch());
    engine::Scene* scene = engine::Scene::create();
    int beneath = 0, above = 0;
    auto* under = engine::MenuItemImage::create("icon_pause.png", "icon_pause_ac.png",
                                                [&](engine::Ref*) { ++beneath; });
    under->setPosition(200, 200);
    engine::Menu* menu = engine::Menu::create({under});
    // With the menu at the origin, the item's position is also its place in the scene, so a tap at
    // (200, 200) would land on the button if nothing covered it.
    menu->setPosition(0, 0);
    scene->addChild(menu, 0);
    engine::Layer* popup = engine::Layer::create();
    Common::addOverlayMenu(popup);
    auto* own = engine::MenuItemImage::create("icon_pause.png", "icon_pause_ac.png",
                                              [&](engine::Ref*) { ++above; });
    own->setPosition(600, 300);
    engine::Menu* popupMenu = engine::Menu::create({own});
    popupMenu->setPosition(0, 0);
    popup->addChild(popupMenu, 1);
    scene->addChild(popup, 200);
    engine::Director::getInstance()->replaceScene(scene);
    // Runs a frame so that the replaced scene is in place before the first tap.
    game().step(1);

    // The order decides who gets a touch. At -10 the overlay lies behind the popup's own menu at
    // 1, so that menu is offered the touch first. The popup sits at 200 in the scene, above the
    // menu at 0, so the overlay takes what is left before the button beneath can.
    ASSERT_EQ(popup->getChildren().front()->getLocalZOrder(), -10);
    game().tap(200, 200);  // on the button beneath
    game().step(1);
    game().tap(1100, 20);  // anywhere else
    game().step(1);
    game().tap(600, 300);  // the popup's own button
    game().step(1);
    // Of the three taps only the last may reach a callback. A count above 0 here would mean the
    // overlay let a touch through, and 0 for the other would mean it also blocked its own popup.
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(above, 1);
}

}  // namespace

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "screens/MainMenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/null/NullAudioDevice.h"
#include "base/Common.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HostBridge.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "harness/GameTest.h"
#include "physics/BodySync.h"
#include "physics/PhysicsWorld.h"
#include "physics/Units.h"
#include "screens/HatSelectScene.h"
#include "screens/LevelSelectScene.h"

namespace vandrell {

namespace {

// Launches the game on the test harness, finds its main menu and drives it with taps, key presses
// and counted frames, then compares what the menu, the store, the audio log and the physics world
// hold. The tests fall into three groups: buttons with sound and popups, the demo swing with its
// empty phase, and the skyline. They share the running game, so a menu pointer is fetched by
// start() or after a relaunch, and loops that launch again shut the game down first. Layout
// expectations derive from the window size given here.
constexpr float W = 1136.0f;
constexpr float H = 640.0f;
// 3600 frames, a minute at 60 frames a second. A swing or an empty phase lasts at most 30 seconds,
// or 1800 frames, so a wait with this limit gives up only when the change is long overdue.
constexpr int kMinute = 60 * 60;  // frames

// The cast gives null unless the running backend holds the null audio device, and the tests use
// the result directly, so call it only once the game has been launched.
engine::null::NullAudioDevice* audio() {
    return dynamic_cast<engine::null::NullAudioDevice*>(
        engine::Director::getInstance()->getBackend()->audioDevice.get());
}

// Compares texture pointers, not file names, so it relies on the cache giving the same texture
// object for the same file. A null node, or one that is not a sprite, gives false.
bool shows(const engine::Node* image, const std::string& file) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(image);
    return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
}

// Counts whatever listeners are registered for the menu itself. The tests read 1 while the menu
// has the back key and 0 while a popup has it, so another listener on the menu would upset these
// counts.
size_t backKeyListeners(MainMenuScene* menu) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    return events->getListenersForTarget(menu).size();
}

// A plain scale with no offset. Some tests compare the result exactly with a body's position, so a
// different way of rounding the division on either side would fail them.
b2Vec2 inMetres(const engine::Vec2& points) {
    return b2Vec2(points.x / kPtmRatio, points.y / kPtmRatio);
}

class MainMenu : public GameTest {
protected:
    // A failed launch is recorded with EXPECT because gtest's ASSERT macros return without a value
    // and do not fit a function that returns a pointer. Callers therefore assert that the menu is
    // not null before using it.
    MainMenuScene* start() {
        EXPECT_TRUE(game().launch());
        return game().find<MainMenuScene>();
    }
    // Frames until done() holds (checked after each), or -1 after limit frames.
    int stepUntil(const std::function<bool()>& done, int limit) {
        // Counting starts at 1 and the condition is tested after the step, so one that already
        // holds on entry still costs a frame and returns 1. A limit of 0 steps nothing and returns
        // -1.
        for (int frame = 1; frame <= limit; ++frame) {
            game().step(1);
            if (done()) return frame;
        }
        return -1;
    }
    // A button's position is relative to its parent, so the parent converts it to world space
    // before the tap. The frame stepped afterwards lets the tap take effect before the caller
    // checks anything.
    void tap(const engine::Node* button) {
        game().tap(button->getParent()->convertToWorldSpace(button->getPosition()));
        game().step(1);
    }
    // A running total, not the clicks of one action. Tests that care about a single action take
    // the count before it and look at the difference.
    int clicks() {
        const auto played = game().effectsPlayed();
        return int(std::count(played.begin(), played.end(), "sound/button_1.mp3"));
    }
    bool ended() const { return engine::Director::getInstance()->isEnded(); }
};

TEST_F(MainMenu, AFreshInstallOwnsHatOneWithTheSoundOnAndTheMenuMusic) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    // With false as the default, a key that was never written fails this check just as a stored
    // false would.
    EXPECT_TRUE(game().store()->getBoolForKey("hat_1_unlocked", false));
    EXPECT_TRUE(shows(menu->getSoundButton()->getNormalImage(), "icon_sound_on.png"));
    EXPECT_TRUE(shows(menu->getSoundButton()->getSelectedImage(), "icon_sound_on_ac.png"));
    EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio()->getMusicVolume(), 1.0f);
    // Comparing the whole list also proves that the music was started once and that no other track
    // was started.
    EXPECT_EQ(game().musicStarted(), std::vector<std::string>{"sound/menu_loop.mp3"});
    EXPECT_TRUE(audio()->isMusicPlaying());
    const auto calls = game().audioCalls();
    // Searching backwards from position 0 can match only at the start of the string, so this is a
    // prefix test.
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.rfind("music ", 0) == 0; }),
              calls.end())
        << "the music loops";
}

TEST_F(MainMenu, LayoutPutsTheSmallButtonsAtATwentiethOfTheWidthUp) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    // The small buttons take their height from the width, not the height: 0.05 * 1136 = 56.8,
    // where 0.05 * 640 would be 32. The play button sits at (1078.4, 57.6), the policy button at
    // (36, 604) and the plane at (568, 480).
    const struct {
        const engine::Node* node;
        float x, y;
    } cases[] = {
        {menu->getSoundButton(), 0.05f * W, 0.05f * W},
        {menu->getRateButton(), 0.15f * W, 0.05f * W},
        {menu->getHatShopButton(), 0.25f * W, 0.05f * W},
        {menu->getPlayButton(), W - 0.6f * 96.0f, 0.6f * 96.0f},
        {menu->getPolicyButton(), 0.5f * 72.0f, H - 0.5f * 72.0f},
        {menu->getPlane(), 0.5f * W, 0.75f * H},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.node->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(c.node->getPositionY(), c.y);
    }
    // One menu of the five, in this order, above the plane, which is above the figure.
    const auto* buttons = dynamic_cast<const engine::Menu*>(menu->getSoundButton()->getParent());
    ASSERT_NE(buttons, nullptr);
    // The child list is compared as a whole, so a sixth child or a changed order fails as surely
    // as a missing button.
    const std::vector<engine::Node*> expected = {menu->getSoundButton(), menu->getRateButton(),
                                                 menu->getPlayButton(), menu->getHatShopButton(),
                                                 menu->getPolicyButton()};
    EXPECT_EQ(buttons->getChildren(), expected);
    EXPECT_EQ(buttons->getLocalZOrder(), 100);
    EXPECT_EQ(menu->getPlane()->getLocalZOrder(), 10);
    EXPECT_EQ(menu->getCharacterLayer()->getLocalZOrder(), 5);
    EXPECT_EQ(menu->getRopeBatch()->getParent(), menu->getCharacterLayer());
    EXPECT_EQ(menu->getRopeBatch()->getCapacity(), 29u);
    EXPECT_TRUE(shows(menu->getPolicyButton()->getSelectedImage(), "icon_policy.png"));
}

TEST_F(MainMenu, WithTheSoundOffStoredBothVolumesAreZeroOnceTheMenuIsBuilt) {
    ASSERT_TRUE(game().launch());
    // The setting is written in a first run so that the second finds it stored while its menu is
    // being built. The menu is looked up after the relaunch, because that is the one built with
    // the setting off.
    game().store()->setBoolForKey("SoundOn", false);
    ASSERT_TRUE(game().relaunch());
    MainMenuScene* menu = game().find<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(shows(menu->getSoundButton()->getNormalImage(), "icon_sound_off.png"));
    EXPECT_TRUE(shows(menu->getSoundButton()->getSelectedImage(), "icon_sound_off_ac.png"));
    EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
}

// Each click is heard at the volume in force before its toggle: on, then off.
TEST_F(MainMenu, TheSoundButtonTogglesTwiceBackToWhereItWas) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    const struct {
        bool on;
        const char* normal;
        const char* pressed;
        const char* newVolume;
    } toggles[] = {
        {false, "icon_sound_off.png", "icon_sound_off_ac.png", "effects-volume 0.00"},
        {true, "icon_sound_on.png", "icon_sound_on_ac.png", "effects-volume 1.00"},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.normal);
        // The log is emptied each round so that the searches below find this toggle's click and
        // volume change, not those of the round before.
        audio()->clearCalls();
        tap(menu->getSoundButton());
        // The default is the opposite of the expected value. In the first round false is expected
        // and true is the default, so a key that was never written cannot pass.
        EXPECT_EQ(game().store()->getBoolForKey("SoundOn", !t.on), t.on);
        EXPECT_TRUE(shows(menu->getSoundButton()->getNormalImage(), t.normal));
        EXPECT_TRUE(shows(menu->getSoundButton()->getSelectedImage(), t.pressed));
        EXPECT_EQ(audio()->getEffectsVolume(), t.on ? 1.0f : 0.0f);
        EXPECT_EQ(audio()->getMusicVolume(), t.on ? 1.0f : 0.0f);
        // The log entry for the click holds more than the bare file name, so it is found by a part
        // of its text, while the volume entry must match in full.
        const auto& calls = audio()->getCalls();
        const auto click = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.find("/sound/button_1.mp3") != std::string::npos;
        });
        const auto volume = std::find(calls.begin(), calls.end(), t.newVolume);
        // Both must be found before they are compared. The end of the list lies after every entry,
        // so a missing volume change would otherwise pass as coming after the click.
        ASSERT_NE(click, calls.end());
        ASSERT_NE(volume, calls.end());
        EXPECT_LT(click, volume) << "the click is heard before the volume changes";
    }
}

// The policy button opens its page silently; the four others click first.
TEST_F(MainMenu, EveryButtonButThePolicyOneClicks) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    engine::HostBridge* bridge = engine::HostBridge::getInstance();
    int rates = 0, policies = 0;
    // The comma expression counts the call and then returns true as the method's result. The
    // counters are captured by reference, so they must outlive the taps below.
    bridge->setMethod("openRate", [&] { return ++rates, true; });
    bridge->setMethod("openPolicy", [&] { return ++policies, true; });
    // The sound button comes third and turns the sound off, so the play and hat shop clicks happen
    // with the volume at zero. They are still expected to be counted, as the click is played
    // whatever the volume.
    const struct {
        engine::MenuItemImage* button;
        bool clicks;
    } cases[] = {
        {menu->getPolicyButton(), false}, {menu->getRateButton(), true},
        {menu->getSoundButton(), true},   {menu->getPlayButton(), true},
        {menu->getHatShopButton(), true},
    };
    for (const auto& c : cases) {
        const int before = clicks();
        tap(c.button);
        EXPECT_EQ(clicks() - before, c.clicks ? 1 : 0) << c.button->getPositionX();
        // Close whatever opened, with its back key, so the next button can be reached.
        if (game().find<HatSelectScene>() || game().find<LevelSelectScene>()) {
            game().pressBack();
            game().step(10);
        }
    }
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(policies, 1);
    // The gain stays 1 even for the clicks made after the sound was turned off: muting works
    // through the device's volume, not through the gain of each effect.
    const auto& effects = audio()->getEffectCalls();
    for (const auto& effect : effects) {
        EXPECT_FALSE(effect.loop);
        EXPECT_EQ(effect.pitch, 1.0f);
        EXPECT_EQ(effect.pan, 0.0f);
        EXPECT_EQ(effect.gain, 1.0f);
    }
}

TEST_F(MainMenu, ThePopupsOpenAboveEverythingAndTakeTheBackKeyAway) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(backKeyListeners(menu), 1u);
    tap(menu->getPlayButton());
    LevelSelectScene* levels = game().find<LevelSelectScene>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getParent(), menu);
    // 200 puts the popup above the menu's buttons, which are at 100.
    EXPECT_EQ(levels->getLocalZOrder(), 200);
    EXPECT_EQ(backKeyListeners(menu), 0u);

    // The menu runs on beneath it.
    const float x = menu->getSkyline().getTowers().front()->getPositionX();
    const b2Vec2 hand = menu->getHand()->GetPosition();
    game().step(10);
    EXPECT_LT(menu->getSkyline().getTowers().front()->getPositionX(), x);
    EXPECT_NE(menu->getHand()->GetPosition(), hand);
}

// The menu's buttons do not show through an open popup's dim; they are back once it closes.
TEST_F(MainMenu, ThePopupsHideTheMenusButtonsUntilTheyClose) {
    for (bool hats : {false, true}) {
        SCOPED_TRACE(hats ? "hat shop" : "level select");
        MainMenuScene* menu = start();
        ASSERT_NE(menu, nullptr);
        // Six buttons, the assist button among them, though it is not one of the five children
        // that the layout test finds in the shared menu.
        const std::vector<engine::MenuItemImage*> buttons = {
            menu->getSoundButton(), menu->getRateButton(), menu->getPlayButton(),
            menu->getHatShopButton(), menu->getPolicyButton(), menu->getAssistButton()};
        // A node is drawn only if it and all its ancestors are visible. Hiding the parent leaves a
        // button's own flag set, so the walk has to go up to the root.
        auto shown = [](const engine::Node* node) {
            for (; node; node = node->getParent()) {
                if (!node->isVisible()) return false;
            }
            return true;
        };
        for (auto* button : buttons) EXPECT_TRUE(shown(button));
        tap(hats ? menu->getHatShopButton() : menu->getPlayButton());
        // Without an open popup the checks below would test nothing about it, so the test stops
        // here if the tap opened none.
        ASSERT_TRUE(game().find<HatSelectScene>() || game().find<LevelSelectScene>());
        for (auto* button : buttons) EXPECT_FALSE(shown(button));
        game().pressBack();
        game().step(10);
        ASSERT_FALSE(game().find<HatSelectScene>() || game().find<LevelSelectScene>());
        for (auto* button : buttons) EXPECT_TRUE(shown(button));
        game().shutdown();
    }
}

// With a popup open the back key closes it (after its sound, a tenth of a second later) and
// the game goes on; once it has closed, the back key is the menu's again.
TEST_F(MainMenu, TheBackKeyClosesAnOpenPopupAndThenEndsTheGame) {
    for (bool hats : {false, true}) {
        SCOPED_TRACE(hats ? "hat shop" : "level select");
        MainMenuScene* menu = start();
        ASSERT_NE(menu, nullptr);
        tap(hats ? menu->getHatShopButton() : menu->getPlayButton());
        // The two searches return unrelated pointer types, so one is cast to the common base to
        // let the conditional expression compile.
        engine::Node* popup = hats ? static_cast<engine::Node*>(game().find<HatSelectScene>())
                                   : game().find<LevelSelectScene>();
        ASSERT_NE(popup, nullptr);
        // Taken after the popup has opened, so the click that opened it is left out and the one
        // added later is the sound of closing.
        const int before = clicks();
        game().pressBack();
        // A tenth of a second is 6 frames, so 10 are enough for the popup to close after its
        // sound.
        game().step(10);
        EXPECT_FALSE(ended());
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(game().find<HatSelectScene>(), nullptr);
        EXPECT_EQ(game().find<LevelSelectScene>(), nullptr);
        EXPECT_EQ(game().find<MainMenuScene>(), menu);
        EXPECT_EQ(backKeyListeners(menu), 1u);
        game().pressBack();
        game().step(1);
        EXPECT_TRUE(ended());
        game().shutdown();
    }
}

// Closed by their back buttons or by the back key, in turn: each close gives back one
// listener, never a second.
TEST_F(MainMenu, OpeningAndClosingThePopupsLeavesOneBackKeyListener) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    // 0.6 * 72 = 43.2, which puts the popups' back button at (43.2, 596.8), the same place in
    // both.
    const engine::Vec2 backButton(0.6f * 72.0f, H - 0.6f * 72.0f);
    // The remainder by 2 picks the popup and the remainder by 3 picks the way to close it. Six
    // rounds cover each pairing: the back key closes level select in round 0 and the hat shop in
    // round 3, and the back button closes them in rounds 2 and 4, and 1 and 5.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        tap(round % 2 ? menu->getHatShopButton() : menu->getPlayButton());
        ASSERT_EQ(backKeyListeners(menu), 0u);
        if (round % 3 == 0) {
            game().pressBack();
        } else {
            game().tap(backButton);
        }
        game().step(10);
        EXPECT_EQ(game().find<HatSelectScene>(), nullptr);
        EXPECT_EQ(game().find<LevelSelectScene>(), nullptr);
        EXPECT_EQ(backKeyListeners(menu), 1u);
    }
    EXPECT_FALSE(ended());
}

// A hat bought in the shop, the shop closed and the game ended at once: the purchase is in the
// settings file. The swinging figure keeps its hat; the next one wears the new.
TEST_F(MainMenu, AHatBoughtJustBeforeTheBackKeyIsInTheSettingsFile) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    // Just enough for the hat: the settings file is expected to show a balance of 0 after the
    // purchase.
    game().store()->setIntegerForKey("C_COIN", 300);
    tap(menu->getHatShopButton());
    game().tap(0.5f * W, 0.65f * H);  // hat 2's tile
    game().step(1);
    ASSERT_TRUE(game().store()->getBoolForKey("hat_2_unlocked", false));
    EXPECT_EQ(Common::hatSelect(), 2);
    // The body at index 0 is the head, whose picture shows which hat the figure wears.
    EXPECT_TRUE(shows(BodySync::spriteOf(menu->getCharacterBodies()[0]), "hero/1/head.png"));
    // The first press closes the shop, which needs frames to finish. Only then does the second
    // press reach the menu and end the game.
    game().pressBack();
    game().step(10);
    game().pressBack();
    game().step(1);
    ASSERT_TRUE(ended());
    const std::string file = game().storeFile();
    EXPECT_NE(file.find("bool hat_2_unlocked=true"), std::string::npos) << file;
    EXPECT_NE(file.find("int hat_select=2"), std::string::npos) << file;
    EXPECT_NE(file.find("int C_COIN=0"), std::string::npos) << file;
}

// The back key's release on the bare menu ends the program, and a write made just before is
// in the settings file already, not only in memory.
TEST_F(MainMenu, TheBackKeyOnTheBareMenuEndsTheGameWithNothingLost) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    game().step(5);
    tap(menu->getSoundButton());
    Common::unlockHat(4);  // as a purchase would
    // Shows that the purchase is still only in memory at this point, so finding it in the file
    // later proves that ending the game wrote it out.
    ASSERT_EQ(game().storeFile().find("hat_4_unlocked"), std::string::npos);
    game().pressKey(engine::KeyCode::Enter);
    game().step(1);
    EXPECT_FALSE(ended()) << "other keys do nothing";
    game().pressBack();
    game().step(1);
    EXPECT_TRUE(ended());
    const std::string file = game().storeFile();
    EXPECT_NE(file.find("bool hat_4_unlocked=true"), std::string::npos) << file;
    EXPECT_NE(file.find("bool SoundOn=false"), std::string::npos) << file;
    EXPECT_NE(file.find("bool hat_1_unlocked=true"), std::string::npos) << file;
}

// --- the demo swing

TEST_F(MainMenu, TheFigureHangsFromItsPointWithTheRopesSoundAndSwingsForTwentySeconds) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    const auto played = game().effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/rope_throw.mp3"), 1);
    ASSERT_TRUE(menu->isRopeAttached());
    ASSERT_NE(menu->getAnchorBody(), nullptr);
    EXPECT_EQ(menu->getAnchorBody()->GetType(), b2_kinematicBody);
    // The anchor point is half the width and 0.7 of the height: 0.5 * 1136 = 568 and 0.7 * 640 =
    // 448.
    EXPECT_EQ(menu->getAnchorBody()->GetPosition(), inMetres(engine::Vec2(568.0f, 448.0f)));
    ASSERT_NE(menu->getRopeJoint(), nullptr);
    EXPECT_EQ(menu->getRopeJoint()->GetBodyA(), menu->getAnchorBody());
    EXPECT_EQ(menu->getRopeJoint()->GetBodyB(), menu->getHand());
    // The joint's greatest length is the distance from anchor to hand as the figure hangs at the
    // start, so the rope begins taut.
    const b2Vec2 span = menu->getHand()->GetPosition() - menu->getAnchorBody()->GetPosition();
    EXPECT_NEAR(menu->getRopeJoint()->GetMaxLength(), span.Length(), 1e-4f);
    ASSERT_NE(menu->getRope(), nullptr);
    EXPECT_EQ(menu->getRope()->getPointCount(), 15);
    EXPECT_EQ(menu->getCharacterBodies().size(), 13u);
    EXPECT_GE(menu->getDemoLimit(), 20.0f);
    EXPECT_LE(menu->getDemoLimit(), 30.0f);

    // Twenty seconds on the rope: the hand stays within its length of the anchor (the solver
    // lets it stretch a few points) and moves.
    const float length = menu->getRopeJoint()->GetMaxLength();
    // The starting values lie far beyond any real position, so the first frame replaces both.
    float leftmost = 1e9f, rightmost = -1e9f;
    // 1200 frames is the shortest swing the limit allows, so the rope must hold through every one
    // of them whatever limit was drawn.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        game().step(1);
        ASSERT_TRUE(menu->isRopeAttached()) << "frame " << frame;
        const b2Vec2 hand = menu->getHand()->GetPosition();
        // The slack of 0.2 is in metres, as both positions come straight from the physics bodies.
        EXPECT_LE((hand - menu->getAnchorBody()->GetPosition()).Length(), length + 0.2f);
        leftmost = std::min(leftmost, hand.x * kPtmRatio);
        rightmost = std::max(rightmost, hand.x * kPtmRatio);
    }
    // The bounds lie 68 points to either side of the anchor at 568, so a figure that only trembles
    // in place does not pass.
    EXPECT_LT(leftmost, 500.0f);
    EXPECT_GT(rightmost, 636.0f) << "it swings to either side of the anchor";
    EXPECT_EQ(menu->getCharacterLayer()->getChildrenCount(), 14u) << "13 parts and the rope";
}

TEST_F(MainMenu, AtTheEndOfASwingThePartsSeparateAndTheRopeFallsInPieces) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    PhysicsWorld* world = menu->getWorld();
    // Read while the rope still exists, since the menu gives null for it once the swing is over.
    const size_t segments = menu->getRope()->getSegmentSprites().size();
    ASSERT_GT(segments, 0u);
    // Also read beforehand: when the swing ends the timer returns to 0 and the limit then applies
    // to the empty phase, so a later read could not be compared with the frames just counted.
    const float limit = menu->getDemoLimit();
    const int frames = stepUntil([&] { return !menu->isRopeAttached(); }, kMinute);
    ASSERT_GT(frames, 0);
    // Two frames of tolerance absorb the rounding between a limit in seconds and a whole number of
    // frames.
    EXPECT_NEAR(frames / 60.0f, limit, 2.0f / 60.0f);
    EXPECT_EQ(world->world().GetJointCount(), 0);
    EXPECT_TRUE(menu->getCharacterBodies().empty());
    EXPECT_EQ(menu->getAnchorBody(), nullptr);
    EXPECT_EQ(menu->getRope(), nullptr);
    EXPECT_EQ(menu->getDemoTimer(), 0.0f);
    EXPECT_GE(menu->getDemoLimit(), 20.0f);
    EXPECT_LE(menu->getDemoLimit(), 30.0f);
    // Both counters are ints, so the conditional below yields the variable itself and the addition
    // goes to whichever one the body's tag selects.
    int parts = 0, pieces = 0;
    for (b2Body* body = world->world().GetBodyList(); body; body = body->GetNext()) {
        // Each part and rope piece carries a sprite, so a body without one would be a leftover
        // such as the anchor.
        ASSERT_NE(BodySync::spriteOf(body), nullptr) << "the anchor went";
        (world->bodyTag(body) == PhysicsWorld::kRopePieceTag ? pieces : parts) += 1;
    }
    EXPECT_EQ(parts, 13);
    EXPECT_EQ(pieces, int(segments));
}

// The parts drop out of the window and go with their sprites; only after the empty phase does a
// new figure hang, in the hat worn then.
TEST_F(MainMenu, ANewFigureComesOnlyAfterTheEmptyPhaseWearingTheHatWornThen) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(stepUntil([&] { return !menu->isRopeAttached(); }, kMinute), 0);
    // After the release the limit holds the length of the empty phase, so it is read here and not
    // before the wait.
    const float emptyFor = menu->getDemoLimit();
    Common::selectHat(3);
    // The search stops at least a frame before the new figure is due. With an empty phase of 20
    // seconds it covers 1199 frames, so the bodies must have gone by themselves and not have been
    // missed because a new figure had arrived.
    int frames = stepUntil([&] { return menu->getWorld()->world().GetBodyCount() == 0; },
                           int(emptyFor * 60.0f) - 1);
    ASSERT_GT(frames, 0) << "everything fell out of the kept rectangle in the empty phase";
    EXPECT_EQ(menu->getCharacterLayer()->getChildrenCount(), 1u) << "only the rope batch";
    EXPECT_EQ(menu->getRopeBatch()->getChildrenCount(), 0u);
    EXPECT_FALSE(menu->isRopeAttached());

    // Adds to the frames already spent, so the total runs from the release: 200 frames to empty
    // the world and 1000 more would make 1200, or 20 seconds.
    frames += stepUntil([&] { return menu->isRopeAttached(); }, kMinute);
    EXPECT_NEAR(frames / 60.0f, emptyFor, 2.0f / 60.0f);
    ASSERT_EQ(menu->getCharacterBodies().size(), 13u);
    EXPECT_TRUE(shows(BodySync::spriteOf(menu->getCharacterBodies()[0]), "hero/3/head.png"));
    EXPECT_EQ(menu->getAnchorBody()->GetPosition(), inMetres(engine::Vec2(568.0f, 448.0f)));
    const auto played = game().effectsPlayed();
    // One throw for the first figure and one for the second; the empty phase adds none.
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/rope_throw.mp3"), 2);
}

// The menu keeps a window's width and height around the window; beyond it a part goes.
TEST_F(MainMenu, APartBeyondTheEnlargedRectangleGoesWithItsSprite) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(stepUntil([&] { return !menu->isRopeAttached(); }, kMinute), 0);
    PhysicsWorld* world = menu->getWorld();
    std::vector<b2Body*> parts;
    for (b2Body* body = world->world().GetBodyList(); body; body = body->GetNext()) {
        if (world->bodyTag(body) != PhysicsWorld::kRopePieceTag) parts.push_back(body);
    }
    ASSERT_EQ(parts.size(), 13u);
    // The kept rectangle runs from -1136 to 2272 across and from -640 to 1280 up. So 2200 stays,
    // while 2300, -1200 and a height of 1300 each lie just beyond one side.
    const struct {
        float x, y;
        bool kept;
    } cases[] = {
        {2200.0f, 300.0f, true},  // right of the window, within a width of it
        {2300.0f, 300.0f, false},
        {-1200.0f, 300.0f, false},
        {300.0f, 1300.0f, false},
    };
    std::vector<engine::Node*> sprites;
    for (size_t i = 0; i < std::size(cases); ++i) {
        parts[i]->SetTransform(inMetres(engine::Vec2(cases[i].x, cases[i].y)), 0.0f);
        // With no speed and no gravity a part stays where it was put during the step, so its
        // position alone decides whether it is kept.
        parts[i]->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        parts[i]->SetGravityScale(0.0f);
        // The sprite is noted before the step because a body that goes can no longer be asked for
        // it. Afterwards the pointers are only compared, never followed, as three of the sprites
        // have left the layer.
        sprites.push_back(BodySync::spriteOf(parts[i]));
    }
    const int bodies = world->world().GetBodyCount();
    game().step(1);
    // The drop must be exactly three: the part at 2200 and all the bodies that were not moved have
    // to remain.
    EXPECT_EQ(world->world().GetBodyCount(), bodies - 3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& children = menu->getCharacterLayer()->getChildren();
        const bool shown =
            std::find(children.begin(), children.end(), sprites[i]) != children.end();
        EXPECT_EQ(shown, cases[i].kept) << cases[i].x << ", " << cases[i].y;
    }
}

// --- the skyline

TEST_F(MainMenu, TheSkylineStartsOnTheFirstFrameAndKeepsAStripUntilItsRightEdgeHasGone) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    game().step(1);
    // Held by reference, so the later checks see the skyline as it is after each step.
    const Skyline& skyline = menu->getSkyline();
    ASSERT_EQ(skyline.getTowers().size(), 1u);
    EXPECT_GE(skyline.getTowers()[0]->getPositionX(), 100.0f);
    EXPECT_LE(skyline.getTowers()[0]->getPositionX(), 200.0f);
    ASSERT_EQ(skyline.getBackStrips().size(), 1u);
    EXPECT_FLOAT_EQ(skyline.getBackStrips()[0]->getPositionX(), 0.5f * W - 0.2f);
    ASSERT_EQ(skyline.getClouds().size(), 1u);
    EXPECT_EQ(skyline.getTowers()[0]->getParent(), menu);
    EXPECT_LT(Skyline::kZNearCloud, MainMenuScene::kZCharacterLayer);

    // Past -0.5 W (where the shop drops it) but its right edge still on screen: kept.
    engine::Sprite* oldest = skyline.getBackStrips()[0];
    // Beyond -0.5 * 1136 = -568, so a rule based on the strip's position alone would drop it here.
    oldest->setPositionX(-580.0f);
    game().step(1);
    EXPECT_EQ(skyline.getBackStrips()[0], oldest);
    // The right edge is half a width from the strip's centre, so this leaves it at 0.1, barely
    // inside the window. The next frame's movement carries it past 0 and the strip must go.
    oldest->setPositionX(-0.5f * oldest->getContentSize().width + 0.1f);
    game().step(1);
    // The old pointer serves only as an address to compare with the strip now in front.
    EXPECT_NE(skyline.getBackStrips()[0], oldest);
}

}  // namespace

}  // namespace vandrell

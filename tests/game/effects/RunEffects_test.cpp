// SPDX-License-Identifier: MIT
// What a player sees of a run's effects: a spark and a twang at a catch, a puff and its sound
// at a miss, a sparkle and a popping number for each coin, a flash and a red glow at a fall, a
// bar that follows the figure to the flag, and the city behind it all with its name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Common.h"
#include "effects/RunEffects.h"
#include "engine/Label.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "harness/GamePlayTestAccess.h"
#include "physics/BodySync.h"
#include "physics/Ragdoll.h"
#include "physics/VRope.h"
#include "play/CoinLayer.h"
#include "play/PlayTest.h"

namespace vandrell {

namespace {

// Plays runs of the game frame by frame and checks what their effects show through the state they
// expose: live bursts, textures, strengths and positions. A test calls start() first, which
// launches the level and fills scene_; fx() and the helpers then read that run. Input goes in as
// taps, or the test places the figure itself to bring on a catch, a coin, a fall or a win without
// having to play up to it. Two tests stand apart: the fall glow's target is worked out with no
// scene at all, and the anchor marker is fed made-up ropes.
class RunEffectsTest : public PlayTest {
protected:
    // The level goes in as an option before startRun(), because the harness hands its options to
    // the app only at launch. Tests assert the result is not null before they use scene_ or fx().
    GamePlayScene* start(int level = 1) {
        game().setOption("level", std::to_string(level));
        scene_ = startRun();
        return scene_;
    }
    // Reads scene_ without a check, so a run must have started. A run with the classic option has
    // no effects to refer to.
    const RunEffects& fx() const { return *GamePlayTestAccess(scene_).getEffects(); }

    // Lets the figure fall until a tower shows a solid point; null if none does.
    Tree* waitForTower() {
        // Looks before it steps, so a tower already on screen costs no frame and the figure does
        // not fall further than needed.
        for (int i = 0; i < 240; ++i) {
            if (Tree* tree = towerOnScreen(scene_)) return tree;
            game().step(1);
        }
        return nullptr;
    }

    // The head moved onto point (world-container points), at rest.
    void headTo(const engine::Vec2& point) {
        // moveFigure() takes an offset in metres, not a place, so the target is turned from points
        // into metres and the head's present position taken off. The other parts shift by the same
        // offset.
        const b2Vec2 head = scene_->getHead()->GetPosition();
        moveFigure(scene_, b2Vec2(point.x / kPtmRatio - head.x, point.y / kPtmRatio - head.y));
        // Without this the speed gained in the fall so far would carry on from the new place. Only
        // the linear velocity is cleared; any spin stays.
        for (b2Body* body : scene_->getCharacterBodies()) body->SetLinearVelocity(b2Vec2(0, 0));
    }

    // One hidden segment is enough for true; a rope without segment sprites gives false.
    bool anyRopeSpriteHidden() const {
        for (const auto& sprite : scene_->getRope()->getSegmentSprites()) {
            if (!sprite->isVisible()) return true;
        }
        return false;
    }

    // The run started last, not owned here. It is stale once the game shuts down, until the next
    // start() sets it again.
    GamePlayScene* scene_ = nullptr;
};

TEST_F(RunEffectsTest, ACatchSparksWhereTheRopeHoldsAndTwangsItOnceWhenItPullsTaut) {
    ASSERT_NE(start(), nullptr);
    Tree* tower = waitForTower();
    ASSERT_NE(tower, nullptr);
    // Attaches the rope directly instead of by a tap, so no frame passes and the burst counted
    // below was started by the catch itself.
    scene_->createRope(solidPointOf(*tower));
    ASSERT_TRUE(scene_->isRopeAttached());
    EXPECT_EQ(fx().getBursts().live(), 1u);
    // Slightly more than the spark's length, so that frame rounding cannot leave it alive.
    game().stepSeconds(RunEffects::kCatchSpark.seconds + 0.02f);
    EXPECT_EQ(fx().getBursts().live(), 0u) << "the spark is short";

    int twangFrames = 0;
    bool hiddenOutside = false;
    for (int i = 0; i < 120; ++i) {
        game().step(1);
        // Hidden sprites count only in frames without a twang; during one the rope's own sprites
        // are expected to be hidden.
        if (fx().getWobble().isTwanging()) ++twangFrames;
        else hiddenOutside = hiddenOutside || anyRopeSpriteHidden();
    }
    EXPECT_GT(twangFrames, 0) << "the rope pulled taut in the swing";
    // The frames of a single twang rounded up, and one more for where it falls between frames: a
    // length of 0.5 s would allow 31. More than that means the rope twanged again.
    EXPECT_LE(twangFrames, int(std::ceil(RopeWobble::kSeconds * 60)) + 1) << "once";
    EXPECT_FALSE(hiddenOutside) << "the rope's own sprites show whenever it is not twanging";
}

TEST_F(RunEffectsTest, ARopeLetGoInTheMiddleOfItsTwangDropsPiecesThatShow) {
    ASSERT_NE(start(), nullptr);
    Tree* tower = waitForTower();
    ASSERT_NE(tower, nullptr);
    scene_->createRope(solidPointOf(*tower));
    // Stops in the first frame of the twang, which leaves the rest of it to be cut short by the
    // let-go.
    for (int i = 0; i < 120 && !fx().getWobble().isTwanging(); ++i) game().step(1);
    ASSERT_TRUE(fx().getWobble().isTwanging());
    // Makes sure there is something to bring back; if no piece were hidden here, the check at the
    // end would prove nothing.
    ASSERT_TRUE(anyRopeSpriteHidden());
    // A copy of the counted references, taken while the rope still holds, so the pieces can be
    // looked at after the let-go whatever becomes of the rope.
    std::vector<engine::RefPtr<engine::Sprite>> pieces = scene_->getRope()->getSegmentSprites();
    game().tap(568, 320);  // lets go
    game().step(1);
    ASSERT_FALSE(scene_->isRopeAttached());
    for (const auto& piece : pieces) EXPECT_TRUE(piece->isVisible());
}

TEST_F(RunEffectsTest, ATapOnTheSkyPuffsWithItsOwnSoundAndAHoldOrALetGoDoesNot) {
    ASSERT_NE(start(), nullptr);
    // The tap is only queued here; the game hears it in the step that follows.
    game().tap(900, 560);  // nothing but sky in the first view
    game().step(1);
    ASSERT_FALSE(scene_->isRopeAttached());
    EXPECT_EQ(fx().getBursts().live(), 1u);
    EXPECT_EQ(countEffects(RunEffects::kMissSound), 1);

    Tree* tower = waitForTower();
    ASSERT_NE(tower, nullptr);
    game().tap(solidPointOf(*tower));
    game().step(1);
    ASSERT_TRUE(scene_->isRopeAttached());
    game().step(10);
    game().tap(568, 320);
    game().step(1);
    ASSERT_FALSE(scene_->isRopeAttached());
    // The count runs from the launch, so it is still the one from the sky tap: neither the catch
    // nor the release added to it.
    EXPECT_EQ(countEffects(RunEffects::kMissSound), 1) << "a hold and a let-go are no misses";
}

TEST_F(RunEffectsTest, EachCoinSparklesWhereItWasAndThePanelsNumberPopsBack) {
    ASSERT_NE(start(), nullptr);
    engine::Node* number = scene_->getCoinLayer()->getBalanceLabel();
    const engine::Sprite* coin = GamePlayTestAccess(scene_).getCoinPatterns().front()->getSprites().front().get();
    // Noted before the head arrives, since the coin is about to be collected.
    const engine::Vec2 at = coin->getPosition();
    headTo(at);
    game().step(1);
    // The figure may reach neighbouring coins in the same frame, so the bursts are compared with
    // the number really collected and not with one.
    const int got = GamePlayTestAccess(scene_).getRunCoins();
    ASSERT_GE(got, 1);
    EXPECT_EQ(fx().getBursts().live(), size_t(got));
    EXPECT_TRUE(fx().getPanelPop().isPopping());
    game().step(2);
    EXPECT_GT(number->getScale(), 1.1f);
    // Some frames of the pop have already gone by, so its whole length from here is sure to pass
    // its end; the scale must then be back at exactly 1.
    game().stepSeconds(PanelPop::kSeconds);
    EXPECT_FLOAT_EQ(number->getScale(), 1.0f);
}

TEST_F(RunEffectsTest, AFallFlashesEveryPartOnceAndGlowsRedThenDiesAway) {
    ASSERT_NE(start(), nullptr);
    game().step(20);  // falling from the start, high above the ground
    // Taken while falling high up, to compare with the glow close to the ground later.
    const float highFall = fx().getFallGlow().getStrength();
    // Low over the ground and at rest again, so the figure has to pick up its speed anew in the
    // short drop that loses the run.
    headTo(engine::Vec2(600.0f, 140.0f));
    for (int i = 0; i < 120 && !scene_->hasLost(); ++i) game().step(1);
    ASSERT_TRUE(scene_->hasLost());
    EXPECT_TRUE(fx().getLossFlash().isFlashing());
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const int hat = Common::hatSelect();
    // The flash picture depends on both the part and the chosen hat. The checks compare texture
    // pointers, which relies on the cache giving the same texture for the same file.
    auto whiteOf = [&](size_t part) {
        return textures->addImage(LossFlash::flashImageFor(Ragdoll::partImage(part), hat));
    };
    const std::vector<b2Body*>& parts = scene_->getCharacterBodies();
    // The loops below use one index for the body and for its part image, so the list must hold
    // every part, in the order of Ragdoll::partImage().
    ASSERT_EQ(parts.size(), Ragdoll::kPartCount);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(BodySync::spriteOf(parts[i])->getTexture(), whiteOf(i)) << "part " << i;
    }
    EXPECT_GT(fx().getFallGlow().getStrength(), 0.9f);
    EXPECT_GT(fx().getFallGlow().getStrength(), highFall);
    game().stepSeconds(LossFlash::kSeconds);
    EXPECT_FALSE(fx().getLossFlash().isFlashing());
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::Sprite* sprite = BodySync::spriteOf(parts[i]);
        EXPECT_NE(sprite->getTexture(), whiteOf(i)) << "part " << i << " has its own picture back";
        // Being different from the white picture is not enough: an empty texture would pass that
        // check and leave the part unseen.
        EXPECT_FALSE(sprite->getTexture()->isEmpty());
    }
    game().stepSeconds(1.9f);
    EXPECT_LT(fx().getFallGlow().getStrength(), 0.1f);
}

TEST(FallGlowTarget, FasterAndLowerFallsGlowMoreAndAHeldRopeNotAtAll) {
    // No parent node is given; only targetFor() is called, which works from the watch it is
    // handed.
    FallGlow glow(nullptr, 0, 1136.0f);
    // Fields not set here keep the defaults of Watch, so each comparison below changes only the
    // height or only the speed.
    auto target = [&](bool hanging, float height, float speed) {
        FallGlow::Watch w;
        w.hanging = hanging;
        w.headHeight = height;
        w.fallSpeed = speed;
        return glow.targetFor(w);
    };
    EXPECT_EQ(target(false, 300, 100), 0.0f) << "drifting down slowly";
    EXPECT_EQ(target(true, 100, 900), 0.0f) << "swinging down on the rope";
    EXPECT_GT(target(false, 100, 900), target(false, 1500, 900)) << "low against high";
    EXPECT_GT(target(false, 300, 900), target(false, 300, 400)) << "fast against slower";
    EXPECT_GT(target(false, 1500, 900), 0.0f) << "a fall from high up still warns";
    // Fast enough to glow in an ordinary fall, so the zero comes from the win and not from the
    // speed.
    FallGlow::Watch won;
    won.won = true;
    won.fallSpeed = 900;
    EXPECT_EQ(glow.targetFor(won), 0.0f);
}

TEST_F(RunEffectsTest, TheBarFollowsTheFigureFromTheStartToTheFlag) {
    ASSERT_NE(start(), nullptr);
    EXPECT_NEAR(fx().getProgressBar().getProgress(), 0.0f, 0.01f);
    const float startRider = fx().getProgressBar().riderPosition().x;
    const float finishX = scene_->getRedArea()->getPositionX();
    // Halfway in x between the start and the flag, and high up so that the ground plays no part in
    // the one frame that follows.
    headTo(engine::Vec2((GamePlayScene::kStartX + finishX) / 2.0f, 1200.0f));
    game().step(1);
    EXPECT_NEAR(fx().getProgressBar().getProgress(), 0.5f, 0.02f);
    const b2Vec2 hand = scene_->getHand()->GetPosition();
    // The hand, not the head, is put on the flag's x. Its height stays as it is, with an offset of
    // 0 in y.
    moveFigure(scene_, b2Vec2(finishX / kPtmRatio - hand.x, 0.0f));
    game().step(2);
    ASSERT_TRUE(scene_->hasWon());
    EXPECT_EQ(fx().getProgressBar().getProgress(), 1.0f);
    // Compares the way the rider has gone since the start with the bar's length, so the test needs
    // no knowledge of where the bar sits in the window.
    EXPECT_NEAR(fx().getProgressBar().riderPosition().x - startRider,
                fx().getProgressBar().getLength(), 1.0f)
        << "the rider has reached the flag";
}

TEST_F(RunEffectsTest, EveryCityStandsBehindItsOwnRunAndSaysItsNameForTheFirstSeconds) {
    for (int level : {1, 7, 12}) {
        SCOPED_TRACE(level);
        ASSERT_NE(start(level), nullptr);
        const CityBackdrop& backdrop = fx().getBackdrop();
        ASSERT_TRUE(backdrop.isShown());
        ASSERT_NE(backdrop.getLandmark(), nullptr);
        EXPECT_FALSE(scene_->getBackground()->isVisible()) << "one window-sized sky is drawn";
        EXPECT_EQ(backdrop.getSky()->getContentSize().width, 1136.0f);
        EXPECT_EQ(backdrop.getLandmark()->getTexture(),
                  engine::TextureCache::getInstance()->addImage(CityBackdrop::landmarkFor(level)));
        // Kept from the start of the run, to measure at the end how far the landmark has slid.
        const float x0 = backdrop.getLandmarkX();
        EXPECT_NEAR(x0, CityBackdrop::kStartShare * 1136.0f, 1.0f);
        ASSERT_TRUE(fx().getNameCard().isShown());
        const engine::Sprite* card = fx().getNameCard().getCard();
        EXPECT_EQ(card->getTexture(), engine::TextureCache::getInstance()->addImage(
                                          CityNameCard::imageFor(level)));
        EXPECT_GT(card->getContentSize().width, 100.0f);
        // The run has just started; the card goes 1.5 s into it.
        game().stepSeconds(CityNameCard::kSeconds - 0.1f);
        EXPECT_TRUE(fx().getNameCard().isShown());
        EXPECT_LT(fx().getNameCard().getStrength(), 0.5f) << "fading out";
        // The fade swaps in other textures, so near the end the card no longer shows the picture
        // it began with.
        EXPECT_NE(fx().getNameCard().getCard()->getTexture(),
                  engine::TextureCache::getInstance()->addImage(CityNameCard::imageFor(level)))
            << "a weaker picture of the name";
        // The step before stopped 0.1 s short of the card's time; this goes 0.05 s past it.
        game().stepSeconds(0.15f);
        EXPECT_FALSE(fx().getNameCard().isShown());
        // Just short of the flag, so nearly all of the level is behind the figure but the run is
        // not yet won by reaching it.
        headTo(engine::Vec2(scene_->getRedArea()->getPositionX() - 100.0f, 1200.0f));
        game().step(1);
        EXPECT_LT(backdrop.getLandmarkX(), x0 - 0.9f * CityBackdrop::kTravel)
            << "it has slid almost all its way";
        // Ends this city's run before the next one is launched; scene_ and the references taken
        // from it are not to be used after this.
        game().shutdown();
    }
}

// A run is built while the one it replaces is still on screen. The next city's pictures are
// decoded only once the last city's have left (never two cities' at once); a retry of the same
// city takes its pictures at once, without decoding them again.
TEST_F(RunEffectsTest, TheNextCitysPicturesComeOnlyOnceTheLastCitysHaveGone) {
    ASSERT_NE(start(1), nullptr);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Asks with getTextureForKey() and not addImage(), which would load the picture and so spoil
    // the answer. One of the two pictures is enough to count as cached.
    const auto cached = [cache](int level) {
        return cache->getTextureForKey(CityBackdrop::skyFor(level)) != nullptr ||
               cache->getTextureForKey(CityBackdrop::landmarkFor(level)) != nullptr;
    };
    const auto nextRun = [](int level) {
        // The level is stored before the scene is created, as the new run takes its city while it
        // is being built.
        engine::UserDefault::getInstance()->setIntegerForKey(Common::kLevelSelect, level);
        return GamePlayScene::create();
    };
    const auto show = [](GamePlayScene* run) {
        engine::Director::getInstance()->replaceScene(engine::Scene::createWith("gameplay", run));
    };
    GamePlayScene* next = nextRun(2);
    ASSERT_NE(next, nullptr);
    const CityBackdrop& backdrop = GamePlayTestAccess(next).getEffects()->getBackdrop();
    EXPECT_FALSE(backdrop.isShown());
    EXPECT_FALSE(cached(2)) << "city 1 is still on screen";
    EXPECT_TRUE(next->getBackground()->isVisible());
    show(next);
    // No frame is stepped after show(), so the pictures have to change hands within the scene
    // change itself.
    EXPECT_FALSE(cached(1)) << "the last run's scene is not destroyed yet, but its city is gone";
    ASSERT_TRUE(backdrop.isShown());
    EXPECT_FALSE(next->getBackground()->isVisible());
    EXPECT_NEAR(backdrop.getLandmarkX(), CityBackdrop::kStartShare * 1136.0f, 1.0f);

    // Kept as a pointer: the retry must show this very texture, not a second decoding of the same
    // file.
    const engine::Texture2D* sky = backdrop.getSky()->getTexture();
    GamePlayScene* retry = nextRun(2);
    ASSERT_NE(retry, nullptr);
    const CityBackdrop& again = GamePlayTestAccess(retry).getEffects()->getBackdrop();
    ASSERT_TRUE(again.isShown()) << "a retry finds its city's pictures in the cache";
    EXPECT_EQ(again.getSky()->getTexture(), sky);
    show(retry);
    game().step(1);
    // Checked again after a frame, when the replaced run has had its chance to clean up: it must
    // not take away pictures the retry still uses.
    EXPECT_EQ(again.getSky()->getTexture(), sky);
    EXPECT_EQ(cache->getTextureForKey(CityBackdrop::skyFor(2)), sky);
    EXPECT_FALSE(cached(1));
}

// Where the drawn rope leaves the window at the top (its sag included), a tab shows it and how many metres
// above the anchor is; it dissolves as the anchor comes into view and is gone once it shows.
TEST_F(RunEffectsTest, ARopeRunningOffTheTopIsMarkedWhereItLeavesTheWindow) {
    ASSERT_NE(start(), nullptr);
    // The run's own marker is checked only for its place in the scene and for being hidden; the
    // cases below drive a separate one.
    const AnchorMarker& runs = fx().getAnchorMarker();
    ASSERT_NE(runs.getSprite(), nullptr);
    EXPECT_EQ(runs.getSprite()->getParent(), scene_);
    EXPECT_FALSE(runs.getSprite()->isVisible()) << "no rope yet";

    AnchorMarker marker(scene_, RunEffects::kZOverlay, engine::Size(1136.0f, 640.0f));
    // An empty rope means the straight line from hand to anchor. From (300, 200) to (500, 840) it
    // crosses the top edge at 640 after 440/640 of the way, so at 300 + 200 * 0.6875 = 437.5. The
    // sagging rope crosses between (100, 700) and (200, 500), 60/200 along, so at 130. Metres
    // count height above the edge only: 200 points give 6 and 360 give 11, however far aside the
    // anchor is.
    const struct {
        const char* name;
        bool held;
        engine::Vec2 hand, anchor;
        float strength;  // -1: only more than 0 and less than 1
        float edgeX;
        int metres;
        std::vector<engine::Vec2> rope;
    } cases[] = {
        {"far above", true, {300, 200}, {500, 840}, 1.0f, 437.5f, 6, {}},
        {"a sagging rope", true, {300, 200}, {500, 840}, 1.0f, 130.0f, 6,
         {{500, 840}, {100, 700}, {200, 500}, {300, 200}}},
        {"just above", true, {300, 200}, {300, 640 + 0.5f * AnchorMarker::kFadeSpan}, -1.0f, 300, 2, {}},
        {"off to the right", true, {1000, 300}, {3000, 1000}, 1.0f, 1136 - AnchorMarker::kSideMargin, 11, {}},
        {"in view", true, {300, 200}, {500, 600}, 0.0f, 0, 0, {}},
        {"let go", false, {300, 200}, {500, 840}, 0.0f, 0, 0, {}},
    };
    // One marker goes through the cases in order, so the last two also show that it hides again
    // after having been fully shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnchorMarker::Watch watch;
        watch.held = c.held;
        watch.hand = c.hand;
        watch.anchor = c.anchor;
        watch.rope = c.rope;
        marker.update(watch);
        if (c.strength < 0.0f) {
            EXPECT_GT(marker.getStrength(), 0.0f);
            EXPECT_LT(marker.getStrength(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(marker.getStrength(), c.strength);
        }
        // Holds for the -1 cases too: a half-faded marker is still visible.
        EXPECT_EQ(marker.getSprite()->isVisible(), c.strength != 0.0f);
        if (c.strength == 0.0f) {
            EXPECT_FALSE(marker.getLabel()->isVisible());
            continue;
        }
        EXPECT_FLOAT_EQ(marker.getEdgeX(), c.edgeX);
        // The sprite may sit up to half a point from the exact crossing, which getEdgeX() reports.
        EXPECT_NEAR(marker.getSprite()->getPositionX(), c.edgeX, 0.5f);
        EXPECT_EQ(marker.getSprite()->getPositionY(), 640.0f) << "it hangs from the top edge";
        EXPECT_EQ(marker.getMetres(), c.metres);
        // The text is checked only at full strength; for a fading marker the test makes no demand
        // on the label.
        if (c.strength == 1.0f) {
            EXPECT_TRUE(marker.getLabel()->isVisible());
            EXPECT_EQ(marker.getLabel()->getString(), std::to_string(c.metres) + " m");
            // The label's x is taken as its left edge, so adding the width gives the right one;
            // both must lie inside the window.
            const float left = marker.getLabel()->getPositionX();
            EXPECT_GE(left, 0.0f);
            EXPECT_LE(left + marker.getLabel()->getContentSize().width, 1136.0f);
        }
    }
}

}  // namespace

}  // namespace vandrell

// SPDX-License-Identifier: MIT
// Throwing and letting go of the rope through real taps, the pixel test, and the swing rules
// the frame loop applies while the rope holds.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Layer.h"
#include "harness/GamePlayTestAccess.h"
#include "physics/PhysicsWorld.h"
#include "physics/VRope.h"
#include "play/PlayTest.h"

namespace vandrell {

namespace {

constexpr const char* kThrowSound = "sound/rope_throw.mp3";

class RopeThrow : public PlayTest {
protected:
    // Runs until a tower shows a solid pixel inside the window (the figure falls into view).
    Tree* waitForTower(GamePlayScene* scene) {
        for (int frame = 0; frame < 120; ++frame) {
            if (Tree* tower = towerOnScreen(scene)) return tower;
            game().step(1);
        }
        return nullptr;
    }

    // A run hanging from the first tower that comes into view.
    GamePlayScene* hangingRun() {
        GamePlayScene* scene = startRun();
        if (!scene) return nullptr;
        Tree* tower = waitForTower(scene);
        if (!tower) return nullptr;
        game().tap(solidPointOf(*tower));
        game().step(1);
        return scene->isRopeAttached() ? scene : nullptr;
    }

    static b2Vec2 gravity(GamePlayScene* scene) { return scene->getWorld()->gravity(); }
};

TEST_F(RopeThrow, NoThrowWhilePaused) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    Tree* tower = waitForTower(scene);
    ASSERT_NE(tower, nullptr);
    game().pressBack();
    game().step(1);
    ASSERT_TRUE(scene->isPaused());
    game().tap(solidPointOf(*tower));
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());
    const std::vector<std::string> effects = game().effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), std::string(kThrowSound)), 0);
}

TEST_F(RopeThrow, TouchTouchTouchThrowsLetsGoAndThrowsAgain) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    Tree* tower = waitForTower(scene);
    ASSERT_NE(tower, nullptr);

    const engine::Vec2 at = solidPointOf(*tower);
    // Where the touch lands in the world, before the camera moves on.
    const engine::Vec2 q = scene->getWorldContainer()->convertToNodeSpace(at);
    game().tap(at);
    game().step(1);
    ASSERT_TRUE(scene->isRopeAttached());
    EXPECT_EQ(scene->getCaughtTree(), tower);
    b2Body* anchor = scene->getAnchorBody();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetType(), b2_kinematicBody);
    EXPECT_EQ(anchor->GetFixtureList(), nullptr);
    // The anchor stands where the touch was, in the world container's points.
    EXPECT_NEAR(anchor->GetPosition().x * kPtmRatio, q.x, 1e-3);
    EXPECT_NEAR(anchor->GetPosition().y * kPtmRatio, q.y, 1e-3);
    ASSERT_NE(scene->getRopeJoint(), nullptr);
    EXPECT_EQ(scene->getRopeJoint()->GetBodyA(), anchor);
    EXPECT_EQ(scene->getRopeJoint()->GetBodyB(), scene->getHand());
    ASSERT_NE(scene->getRope(), nullptr);
    EXPECT_FALSE(scene->getRope()->getSegmentSprites().empty());
    EXPECT_EQ(countEffects(kThrowSound), 1);
    EXPECT_EQ(game().countTraces("rope held " + std::to_string(tower->type)), 1);
    EXPECT_FLOAT_EQ(GamePlayTestAccess(scene).getRopeTimer(), GameHarness::kFrame);

    // It holds: the hand stays within the rope's length while the figure swings.
    const float length = scene->getRopeJoint()->GetMaxLength();
    for (int frame = 0; frame < 40; ++frame) {
        game().step(1);
        ASSERT_TRUE(scene->isRopeAttached());
        const float d = (scene->getHand()->GetPosition() - anchor->GetPosition()).Length();
        EXPECT_LE(d, length + 1e-3f) << "frame " << frame;
    }

    // The second touch, anywhere, lets go: the rope falls away in pieces.
    const size_t segments = scene->getRope()->getSegmentSprites().size();
    game().tap(1100.0f, 600.0f);
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(scene->getCaughtTree(), nullptr);
    EXPECT_EQ(scene->getAnchorBody(), nullptr);
    EXPECT_EQ(scene->getRope(), nullptr);
    EXPECT_EQ(gravity(scene), b2Vec2(0.0f, -24.0f));
    EXPECT_EQ(ropePieces(scene), int(segments));
    EXPECT_EQ(game().countTraces("rope let go " + std::to_string(segments)), 1);
    for (b2Body* body : scene->getCharacterBodies()) EXPECT_EQ(body->GetGravityScale(), 1.0f);
    EXPECT_EQ(countEffects(kThrowSound), 1);  // letting go is silent

    // The pieces fall.
    std::vector<float> before;
    b2World& world = scene->getWorld()->world();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (scene->getWorld()->bodyTag(body) == -1) before.push_back(body->GetPosition().y);
    }
    game().step(20);
    std::vector<float> after;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (scene->getWorld()->bodyTag(body) == -1) after.push_back(body->GetPosition().y);
    }
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_LT(after[i], before[i] - 1.0f);

    // The third touch throws again.
    Tree* next = waitForTower(scene);
    ASSERT_NE(next, nullptr);
    game().tap(solidPointOf(*next));
    game().step(1);
    EXPECT_TRUE(scene->isRopeAttached());
    EXPECT_EQ(scene->getCaughtTree(), next);
    EXPECT_EQ(countEffects(kThrowSound), 2);
}

TEST_F(RopeThrow, ATransparentPixelDoesNotHoldAndAlphaOneDoes) {
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    Tree* tower = waitForTower(scene);
    ASSERT_NE(tower, nullptr);
    int column = 0, row = 0;
    ASSERT_TRUE(findPixel(*tower, [](uint8_t a) { return a == 255; }, column, row));
    CollisionImage* image = collisionImage(*tower);
    const int w = image->getWidth();
    const int h = image->getHeight();
    // No other tower covers the pixel, so only its alpha decides.
    const engine::Vec2 first = screenPointOfPixel(*tower, column, row);
    for (const auto& other : scene->getTrees()) {
        if (other.get() == tower || !other->sprite) continue;
        const engine::Vec2 local = other->sprite->convertToNodeSpace(first);
        const engine::Size size = other->sprite->getContentSize();
        ASSERT_FALSE(local.x >= 0 && local.y >= 0 && local.x <= size.width &&
                     local.y <= size.height);
    }
    // The shared collision image made again from its own pixels with one alpha changed.
    auto setAlpha = [&](uint8_t alpha) {
        std::vector<uint8_t> bytes;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = image->colorOfPixel(size_t(x), size_t(y));
                bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
            }
        }
        bytes[(size_t(row) * size_t(w) + size_t(column)) * 4 + 3] = alpha;
        engine::RefPtr<engine::Image> changed(engine::Image::create());
        ASSERT_TRUE(changed->initWithRawData(bytes.data(), bytes.size(), w, h,
                                             engine::PixelFormat::RGBA8888));
        ASSERT_TRUE(image->initWithImage(changed.get()));
    };

    setAlpha(0);
    scene->getWorld()->setGravity(b2Vec2(0.0f, -12.0f));  // as a rebound leaves it
    game().tap(screenPointOfPixel(*tower, column, row));
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(scene->getCaughtTree(), nullptr);
    EXPECT_EQ(scene->getAnchorBody(), nullptr);
    EXPECT_EQ(countEffects(kThrowSound), 0);
    // A failed throw still resets the gravity.
    EXPECT_EQ(gravity(scene), b2Vec2(0.0f, -24.0f));

    setAlpha(1);
    game().tap(screenPointOfPixel(*tower, column, row));
    game().step(1);
    EXPECT_TRUE(scene->isRopeAttached());
    EXPECT_EQ(scene->getCaughtTree(), tower);
    EXPECT_EQ(countEffects(kThrowSound), 1);
}

TEST_F(RopeThrow, ThrowsAtTheSkyOrAtTheFinishDoNotHold) {
    useLevels({{"level_2", {{0, 4, 0}, {13, 5, 0}}}});
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    game().tap(1000.0f, 600.0f);  // sky
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());

    // The finish: its sprite is on screen, yet never holds.
    Tree* finish = scene->getTrees().back().get();
    ASSERT_EQ(finish->type, kTreeFinish);
    for (int frame = 0; frame < 150 && !(finish->sprite && onScreen(*finish).size.height > 50.0f);
         ++frame) {
        game().step(1);
    }
    ASSERT_NE(finish->sprite, nullptr);
    const engine::Rect box = onScreen(*finish);
    ASSERT_GT(box.size.height, 50.0f);
    const engine::Vec2 onFinish(box.getMidX(), box.getMidY());
    EXPECT_EQ(scene->isCatchFlat(onFinish), nullptr);
    game().tap(onFinish);
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(countEffects(kThrowSound), 0);
}

TEST_F(RopeThrow, TheLengthCorrectionMovesTheWholeFigureByTheOvershoot) {
    GamePlayScene* scene = hangingRun();
    ASSERT_NE(scene, nullptr);
    b2Body* hand = scene->getHand();
    b2Body* anchor = scene->getAnchorBody();
    b2DistanceJoint* joint = scene->getRopeJoint();

    // Exactly at the rope's length: nothing moves.
    joint->SetMaxLength((hand->GetPosition() - anchor->GetPosition()).Length());
    std::vector<b2Vec2> before = positions(scene);
    scene->updateCharacter();
    std::vector<b2Vec2> after = positions(scene);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << "body " << i;
    }

    // One point beyond it: every part comes back by that point along the rope's line.
    b2Vec2 out = hand->GetPosition() - anchor->GetPosition();
    out.Normalize();
    const b2Vec2 overshoot = (1.0f / kPtmRatio) * out;
    moveFigure(scene, overshoot);
    before = positions(scene);
    scene->updateCharacter();
    after = positions(scene);
    for (size_t i = 0; i < after.size(); ++i) {
        const b2Vec2 moved = after[i] - before[i];
        EXPECT_NEAR(moved.x, -overshoot.x, 2e-5) << "body " << i;
        EXPECT_NEAR(moved.y, -overshoot.y, 2e-5) << "body " << i;
    }
    EXPECT_NEAR((hand->GetPosition() - anchor->GetPosition()).Length(), joint->GetMaxLength(),
                2e-5);
}

TEST_F(RopeThrow, AStalledHandGetsASidewaysKick) {
    GamePlayScene* scene = hangingRun();
    ASSERT_NE(scene, nullptr);
    b2Body* hand = scene->getHand();
    scene->getRopeJoint()->SetMaxLength(1000.0f);  // no length correction in the way
    const struct {
        b2Vec2 given;
        b2Vec2 expected;
    } cases[] = {
        {{0.15f, 0.1f}, {3.0f, 0.1f}},
        {{0.15f, 0.25f}, {0.15f, 0.25f}},  // rising fast enough
        {{0.15f, -3.0f}, {3.0f, -3.0f}},   // falling counts as stalled across
        {{-0.19f, 0.0f}, {-3.8f, 0.0f}},
        {{0.2f, 0.0f}, {0.2f, 0.0f}},      // 20 hundredths is not below 20
        {{-0.25f, -1.0f}, {-0.25f, -1.0f}},
    };
    b2Body* other = scene->getCharacterBodies().front();
    for (const auto& c : cases) {
        hand->SetLinearVelocity(c.given);
        other->SetLinearVelocity(c.given);
        scene->updateCharacter();
        EXPECT_FLOAT_EQ(hand->GetLinearVelocity().x, c.expected.x) << c.given.x << "," << c.given.y;
        EXPECT_FLOAT_EQ(hand->GetLinearVelocity().y, c.expected.y) << c.given.x << "," << c.given.y;
        EXPECT_EQ(other->GetLinearVelocity(), c.given);  // only the hand is kicked
    }
}

TEST_F(RopeThrow, SwingGravityPullsHardLeftOfTheAnchorAndLightlyElsewhere) {
    GamePlayScene* scene = hangingRun();
    ASSERT_NE(scene, nullptr);
    b2Body* hand = scene->getHand();
    const b2Vec2 anchor = scene->getAnchorBody()->GetPosition();
    scene->getRopeJoint()->SetMaxLength(1000.0f);
    const struct {
        float x;
        float gravityY;
    } cases[] = {
        {anchor.x - 0.01f, -28.0f},
        {anchor.x, -2.4f},
        {anchor.x + 0.01f, -2.4f},
        {anchor.x - 5.0f, -28.0f},
    };
    for (const auto& c : cases) {
        hand->SetTransform(b2Vec2(c.x, anchor.y - 3.0f), hand->GetAngle());
        hand->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
        scene->updateCharacter();
        EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(0.0f, c.gravityY)) << c.x - anchor.x;
    }
    // Letting go restores the normal gravity.
    scene->deleteRope();
    EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(0.0f, -24.0f));
    scene->updateCharacter();  // without a rope: no rule applies
    EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(0.0f, -24.0f));
}

// A level whose first entry is a plane flying through the first picture.
class PlaneRope : public RopeThrow {
protected:
    GamePlayScene* hangingFromPlane() {
        useLevels({{"level_2", {{6, 4, 16}, {3, 20, 0}, {13, 25, 0}}}});
        GamePlayScene* scene = startRun();
        if (!scene) return nullptr;
        Tree* plane = scene->getTrees().front().get();
        EXPECT_EQ(plane->type, kTreePlane);
        const engine::Vec2 at = solidPointOf(*plane);
        if (at.x < 0.0f) return nullptr;
        game().tap(at);
        game().step(1);
        EXPECT_EQ(scene->getCaughtTree(), plane);
        return scene->isRopeAttached() ? scene : nullptr;
    }
};

TEST_F(PlaneRope, TheFigureTrailsBelowThePlane) {
    GamePlayScene* scene = hangingFromPlane();
    ASSERT_NE(scene, nullptr);
    b2Body* hand = scene->getHand();
    const b2Vec2 anchor = scene->getAnchorBody()->GetPosition();
    // Far beyond the rope's length: the plane's rope is not enforced.
    scene->getRopeJoint()->SetMaxLength(0.1f);
    const struct {
        float below;  // points below the anchor
        float vy;     // expected vertical speed of every part; NAN: unchanged
    } cases[] = {
        {10.0f, -1.0f}, {0.0f, -5.0f}, {-15.0f, -5.0f}, {20.0f, NAN}, {45.0f, NAN}, {19.0f, -1.0f},
    };
    for (const auto& c : cases) {
        for (b2Body* body : scene->getCharacterBodies()) body->SetLinearVelocity(b2Vec2(0.5f, 2.0f));
        const b2Vec2 at(anchor.x + 0.3f, anchor.y - c.below / kPtmRatio);
        hand->SetTransform(at, hand->GetAngle());
        scene->updateCharacter();
        EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(-8.0f, -1.0f));
        EXPECT_EQ(hand->GetPosition(), at) << "no length correction on the plane";
        for (b2Body* body : scene->getCharacterBodies()) {
            // Horizontal speed kept, no kick.
            EXPECT_EQ(body->GetLinearVelocity().x, 0.5f) << c.below;
            EXPECT_EQ(body->GetLinearVelocity().y, std::isnan(c.vy) ? 2.0f : c.vy) << c.below;
        }
    }
}

TEST_F(PlaneRope, ThePlaneLetsGoInTheFirstFramePastThreeSeconds) {
    GamePlayScene* scene = hangingFromPlane();
    ASSERT_NE(scene, nullptr);
    // The timer at the end of every frame that still held.
    std::vector<float> held;
    while (scene->isRopeAttached() && held.size() < 400) {
        held.push_back(GamePlayTestAccess(scene).getRopeTimer());
        game().step(1);
    }
    EXPECT_FALSE(scene->isRopeAttached());
    ASSERT_FALSE(held.empty());
    for (float timer : held) EXPECT_LE(timer, 3.0f);
    EXPECT_GT(held.back() + GameHarness::kFrame, 3.0f);  // the frame that let go passed 3 s
    EXPECT_NEAR(double(held.size()), 180.0, 1.0);
    EXPECT_EQ(GamePlayTestAccess(scene).getRopeTimer(), -1.0f);
    EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(0.0f, -24.0f));
    EXPECT_GT(ropePieces(scene), 0);
    // The timer stays off until the next throw.
    game().step(10);
    EXPECT_EQ(GamePlayTestAccess(scene).getRopeTimer(), -1.0f);
}

TEST_F(RopeThrow, ASinkingObjectSinksWhileHeldAndClimbsBackToItsStart) {
    // Three sinking objects in the first picture: at least one stays a sinking one.
    useLevels({{"level_2", {{8, 4, 15}, {8, 6, 15}, {8, 8, 15}, {3, 12, 0}, {13, 20, 0}}}});
    GamePlayScene* scene = startRun();
    ASSERT_NE(scene, nullptr);
    Tree* balloon = towerOnScreen(scene, [](int type) { return type == kTreeSinking; });
    ASSERT_NE(balloon, nullptr);
    const engine::Vec2 origin = balloon->origin;
    ASSERT_EQ(balloon->position, origin);

    game().tap(solidPointOf(*balloon));
    game().step(1);
    ASSERT_EQ(scene->getCaughtTree(), balloon);
    const float anchorStart = scene->getAnchorBody()->GetPosition().y * kPtmRatio;
    game().step(29);
    EXPECT_EQ(balloon->position.y, origin.y - 30.0f);
    EXPECT_EQ(balloon->position.x, origin.x);
    // The anchor sinks with it (one frame behind: the velocity acts in the next step).
    EXPECT_FLOAT_EQ(scene->getAnchorBody()->GetLinearVelocity().y, -1.0f / kPtmRatio * 60.0f);
    EXPECT_NEAR(scene->getAnchorBody()->GetPosition().y * kPtmRatio, anchorStart - 29.0f, 0.01f);
    // Its sprite stands on it.
    EXPECT_FLOAT_EQ(balloon->sprite->getPositionY(),
                    balloon->position.y + balloon->sprite->getContentSize().height / 2.0f);

    game().tap(1100.0f, 620.0f);  // let go
    game().step(1);
    ASSERT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(balloon->position.y, origin.y - 29.0f);
    game().step(29);
    EXPECT_EQ(balloon->position.y, origin.y);
    game().step(10);
    EXPECT_EQ(balloon->position.y, origin.y);
}

TEST_F(RopeThrow, AHandThatLeavesTheWorldTakesTheRopeWithIt) {
    GamePlayScene* scene = hangingRun();
    ASSERT_NE(scene, nullptr);
    // The whole figure far below the window, on a long rope: the body sync destroys every
    // part after the next step, the hand among them.
    scene->getRopeJoint()->SetMaxLength(1000.0f);
    moveFigure(scene, b2Vec2(0.0f, -100.0f));
    game().step(1);
    EXPECT_EQ(scene->getHand(), nullptr);
    EXPECT_TRUE(scene->getCharacterBodies().empty());
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(scene->getRope(), nullptr);
    EXPECT_EQ(scene->getAnchorBody(), nullptr);
    game().step(5);

    // A throw without a hand holds nothing, makes no sound and keeps no tower.
    Tree* tower = towerOnScreen(scene);
    ASSERT_NE(tower, nullptr) << "the camera stays where the head was last";
    game().clearRecords();
    game().tap(solidPointOf(*tower));
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(scene->getCaughtTree(), nullptr);
    EXPECT_EQ(scene->getAnchorBody(), nullptr);
    EXPECT_EQ(countEffects(kThrowSound), 0);
}

// Lets the hanging figure drop onto the bottom strip; the run is lost in the returned frame.
class RopeLoss : public RopeThrow {
protected:
    GamePlayScene* lostWhileHanging() {
        GamePlayScene* scene = hangingRun();
        if (!scene) return nullptr;
        scene->getRopeJoint()->SetMaxLength(1000.0f);
        const b2Vec2 head = scene->getHead()->GetPosition();
        moveFigure(scene, b2Vec2(0.0f, 200.0f / kPtmRatio - head.y));
        EXPECT_EQ(scene->getWorld()->world().GetJointCount(), 26 + 1);
        for (int frame = 0; frame < 120 && !scene->hasLost(); ++frame) {
            EXPECT_TRUE(scene->isRopeAttached());
            game().step(1);
        }
        return scene->hasLost() ? scene : nullptr;
    }
};

TEST_F(RopeLoss, TheFigureFallsApartAndLetsGoInTheFrameOfTheLoss) {
    GamePlayScene* scene = lostWhileHanging();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(GamePlayTestAccess(scene).isCharacterBroken());
    EXPECT_EQ(scene->getWorld()->world().GetJointCount(), 0) << "no part joint, no rope joint";
    EXPECT_EQ(scene->getCharacterBodies().size(), 13u) << "the parts stay, loose";
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(scene->getRope(), nullptr);
    EXPECT_EQ(scene->getAnchorBody(), nullptr);
    EXPECT_GT(ropePieces(scene), 0) << "the rope falls away in pieces";
}

TEST_F(RopeLoss, ATouchAfterTheLossThrowsNothing) {
    GamePlayScene* scene = lostWhileHanging();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getHand(), nullptr) << "the loose hand could still hold a rope";
    game().step(1);
    Tree* tower = towerOnScreen(scene);
    ASSERT_NE(tower, nullptr);
    game().clearRecords();
    game().tap(solidPointOf(*tower));
    game().step(1);
    EXPECT_FALSE(scene->isRopeAttached());
    EXPECT_EQ(scene->getAnchorBody(), nullptr);
    EXPECT_EQ(countEffects(kThrowSound), 0);
}

}  // namespace

}  // namespace vandrell

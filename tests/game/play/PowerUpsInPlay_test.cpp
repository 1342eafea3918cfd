// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "harness/GamePlayTestAccess.h"
#include "physics/PhysicsWorld.h"
#include "play/EndGameTest.h"
#include "play/Tree.h"
#include "play/TreeSprite.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"

namespace vandrell {

namespace {

class PowerUpsInPlay : public EndGameTest {
protected:
    float headY(GamePlayScene* scene) const {
        return scene->getHead()->GetPosition().y * kPtmRatio;
    }
};

// Both feet meet the strip in the same step: one rebound, no death; after the flight the
// world falls at half gravity, and the next touch loses the run.
TEST_F(PowerUpsInPlay, TheReboundSavesOnceAndLeavesHalfGravity) {
    GamePlayScene* scene = startRun(1, {"IREBOUND"});
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(stepUntil([&] { return GamePlayTestAccess(scene).getGameOverCalls() > 0; }), 0);
    EXPECT_GE(GamePlayTestAccess(scene).getGameOverCalls(), 2);
    EXPECT_EQ(countEffect("sound/use_power_up_rebound.mp3"), 1);
    EXPECT_EQ(countEffect("sound/die.mp3"), 0);
    EXPECT_FALSE(scene->hasLost());
    EXPECT_FALSE(GamePlayTestAccess(scene).getPowerUp().rebound);
    EXPECT_TRUE(GamePlayTestAccess(scene).getPowerUp().reboundActive);

    // Up at 30 m/s, drifting right, until the head passes 1800 points.
    game().step(1);
    EXPECT_FLOAT_EQ(scene->getHead()->GetLinearVelocity().y, 30.0f);
    ASSERT_GE(stepUntil([&] { return !GamePlayTestAccess(scene).getPowerUp().reboundActive; }), 0);
    EXPECT_GT(headY(scene), 1800.0f);
    EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(0.0f, -12.0f));
    for (b2Body* body : scene->getCharacterBodies()) {
        EXPECT_EQ(body->GetLinearVelocity().y, 0.0f);
    }
    game().step(30);
    EXPECT_EQ(scene->getWorld()->gravity(), b2Vec2(0.0f, -12.0f));

    ASSERT_GE(stepUntil([&] { return scene->hasLost(); }), 0);
    EXPECT_EQ(countEffect("sound/die.mp3"), 1);
    EXPECT_EQ(countEffect("sound/use_power_up_rebound.mp3"), 1);
    game().stepSeconds(2.1f);
    EXPECT_NE(game().find<GameOverLayer>(), nullptr);
}

// The finish test runs before the flight's step: the flight ends with the figure, untouched.
TEST_F(PowerUpsInPlay, AFinishDuringTheReboundFlightEndsIt) {
    GamePlayScene* scene = startRun(1, {"IREBOUND"});
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(stepUntil([&] { return GamePlayTestAccess(scene).getPowerUp().reboundActive; }), 0);
    game().step(5);
    ASSERT_TRUE(GamePlayTestAccess(scene).getPowerUp().reboundActive);
    placeFigure(scene, scene->getHand(),
                engine::Vec2(scene->getRedArea()->getPositionX(), 900.0f), false);
    game().step(1);
    EXPECT_TRUE(scene->hasWon());
    EXPECT_FALSE(GamePlayTestAccess(scene).getPowerUp().reboundActive);
    EXPECT_TRUE(scene->getCharacterBodies().empty());
    game().stepSeconds(3.0f);
    EXPECT_NE(game().find<GameWinLayer>(), nullptr);
}

// The run starts hanging from the centre of the plane, which carries the figure right; the
// rope lets go in the first frame past 3 s.
TEST_F(PowerUpsInPlay, ThePlaneStartHoldsOnThePlanesCentre) {
    ASSERT_TRUE(game().launch());
    game().store()->setBoolForKey("IPLANE", true);
    engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    game().step(1);
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(stepUntil([&] { return scene->isStarted(); }, 60), 0);

    const Tree* plane = scene->getTrees().back().get();
    ASSERT_EQ(plane->type, kTreePlane);
    ASSERT_NE(plane->sprite, nullptr);
    ASSERT_TRUE(scene->isRopeAttached());
    EXPECT_EQ(scene->getCaughtTree(), plane);
    // One tower update has moved it from (350, 1660).
    EXPECT_EQ(plane->origin, engine::Vec2(350, 1660));
    EXPECT_EQ(plane->position, engine::Vec2(370, 1660.5f));
    const b2Vec2 anchor = scene->getAnchorBody()->GetPosition();
    EXPECT_NEAR(anchor.x * kPtmRatio, plane->sprite->getPositionX(), 1e-3f);
    EXPECT_NEAR(anchor.y * kPtmRatio, plane->sprite->getPositionY(), 1e-3f);
    EXPECT_EQ(countEffect("sound/use_power_up_plane.mp3"), 1);

    const float handX = scene->getHand()->GetPosition().x;
    int held = stepUntil([&] { return !scene->isRopeAttached(); }, 400);
    EXPECT_GT(scene->getHand()->GetPosition().x - handX, 1000.0f / kPtmRatio);
    // 3 s are 180 frames; the first frame with more than that lets go.
    EXPECT_GE(held, 180);
    EXPECT_LE(held, 182);
}

}  // namespace

}  // namespace vandrell

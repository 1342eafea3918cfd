// SPDX-License-Identifier: MIT
// Actions over time: exact timing of sequences, repeat counts, tags, animation frames.
#include "EngineTest.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Image.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

// Steps actions through the director's frame loop with a fixed dt and checks the frame, call count
// or position they reach. The fixture puts one node in a running scene, and most cases attach
// actions to that node, step some frames and then look at the result. Timing therefore covers the
// whole path from the main loop to the action, not an action stepped by hand. The base SetUp has
// to run first, since running a scene needs the director and its backend.
class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    // Frames stepped (at dt) until fired becomes true; -1 if it never does within limit.
    int framesUntil(const bool& fired, float dt, int limit) {
        // Counting starts at 1, so the result includes the frame that fired: a callback run by the
        // first mainLoop call gives 1.
        for (int frame = 1; frame <= limit; ++frame) {
            director()->mainLoop(dt);
            if (fired) return frame;
        }
        return -1;
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(ActionTest, DelayThenCallFiresWhenTheAccumulatedTimeReachesTheDelay) {
    struct Case {
        float delay;
        float dt;
        int frame;
    };
    // At 1/60 s a 2 s delay is due after 120 frames, so rounding in the float sum must not push it
    // to 121. A zero delay still waits for the first frame.
    const Case cases[] = {
        {2.0f, 1.0f / 60.0f, 120}, {0.5f, 1.0f / 60.0f, 30}, {2.0f, 0.5f, 4},
        {2.0f, 0.3f, 7},  // 2.1 s is the first sum >= 2
        {0.0f, 1.0f / 60.0f, 1},
    };
    for (const Case& c : cases) {
        bool fired = false;
        node_->runAction(
            Sequence::create({DelayTime::create(c.delay), CallFunc::create([&] { fired = true; })}));
        EXPECT_EQ(framesUntil(fired, c.dt, 1000), c.frame) << "delay " << c.delay << " dt " << c.dt;
        // The callback refers to this round's fired, so the sequence must be gone before the
        // variable goes out of scope, even when the limit was reached first.
        node_->stopAllActions();
    }
}

TEST_F(ActionTest, ActionStartedDuringAFrameCountsFromTheNextFrame) {
    bool fired = false;
    node_->scheduleOnce(
        [&](float) {
            node_->runAction(Sequence::create(
                {DelayTime::create(1.0f), CallFunc::create([&] { fired = true; })}));
        },
        0.0f, "start");
    step(1);  // the timer runs and starts the action in frame 1
    // 60 frames of 1/60 s make up the 1 s delay. Had frame 1 been credited to the new action, the
    // answer would be 59.
    EXPECT_EQ(framesUntil(fired, 1.0f / 60.0f, 200), 60);
}

TEST_F(ActionTest, MoveByCarriesLeftOverTimeIntoTheNextAction) {
    node_->setPosition(0, 0);
    node_->runAction(Sequence::create({MoveBy::create(1.0f, Vec2(100, 0)), MoveBy::create(1.0f, Vec2(0, 100))}));
    step(3, 0.5f);  // 1.5 s: first done, second half way
    EXPECT_NEAR(node_->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 50.0f, 1e-3f);
    // The fourth step brings the total to 2.0 s, the length of both moves, so the sequence ends
    // and leaves the node's list.
    step(1, 0.5f);
    EXPECT_NEAR(node_->getPositionY(), 100.0f, 1e-3f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MoveToEndsExactlyOnTarget) {
    node_->setPosition(10, 10);
    node_->runAction(MoveTo::create(0.25f, Vec2(110, -90)));
    step(7, 1.0f / 30.0f);  // 0.2333 s
    EXPECT_LT(node_->getPositionX(), 110.0f);
    // Step 8 reaches 0.2667 s, past the 0.25 s duration. The move must stop at the target instead
    // of overshooting in proportion.
    step(1, 1.0f / 30.0f);
    EXPECT_EQ(node_->getPosition(), Vec2(110, -90));
}

TEST_F(ActionTest, RepeatRunsExactlyNTimes) {
    int calls = 0;
    auto* round = Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })});
    node_->runAction(Repeat::create(round, 3));
    // The first 0.5 s holds rounds one and two, the next holds round three, and the last 0.25 s
    // goes unused.
    step(2, 0.5f);  // 1 s would hold four 0.25 s rounds; only three may run
    EXPECT_EQ(calls, 3);
    step(10, 0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingAndCatchesUpLongFrames) {
    int calls = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    step(60);  // one second
    EXPECT_EQ(calls, 10);
    // The total is now 1.35 s, so the rounds due at 1.1, 1.2 and 1.3 s all run within this single
    // frame.
    step(1, 0.35f);
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    // Both delays last 5 s, so neither can finish by itself during the test and a missing action
    // was stopped by its tag.
    auto* a = DelayTime::create(5);
    a->setTag(127);
    auto* b = DelayTime::create(5);
    b->setTag(3);
    node_->runAction(a);
    node_->runAction(b);
    EXPECT_EQ(node_->getActionByTag(127), a);
    EXPECT_EQ(node_->getActionByTag(99), nullptr);
    node_->stopActionByTag(127);
    EXPECT_EQ(node_->getActionByTag(127), nullptr);
    EXPECT_EQ(node_->getActionByTag(3), b);
    step(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

// The callback pulls the node out from under the sequence that is running it, with a MoveBy still
// to come. Once removed, the node may be freed, so the check goes through scene_ and leaves node_
// alone.
TEST_F(ActionTest, CallbackMayStopItsOwnActionAndRemoveTheNode) {
    node_->runAction(Sequence::create({CallFunc::create([&] {
                                           node_->stopAllActions();
                                           node_->removeFromParent();
                                       }),
                                       MoveBy::create(1.0f, Vec2(100, 0))}));
    step(2);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ActionTest, UnschedulingCallbacksLeavesActionsRunning) {
    int updates = 0;
    bool fired = false;
    node_->schedule([&](float) { ++updates; }, 0.0f, "loop");
    node_->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { fired = true; })}));
    step(1);
    node_->unscheduleAllCallbacks();
    // 41 frames in all are about 0.68 s, enough for the 0.5 s delay, while updates stays at the
    // one call made before unscheduling.
    step(40);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(fired);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
    uint8_t pixels[4 * 4 * 4] = {};
    std::vector<Texture2D*> textures;
    auto* animation = Animation::create();
    for (int i = 0; i < 3; ++i) {
        auto* t = autoreleased(new Texture2D());
        t->initWithRGBA(pixels, 4, 4);
        textures.push_back(t);
        animation->addSpriteFrameWithTexture(t, Rect(0, 0, 4, 4));
    }
    animation->setDelayPerUnit(0.15f);
    EXPECT_NEAR(animation->getDuration(), 0.45f, 1e-6f);
    Sprite* sprite = Sprite::create();
    scene_->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    std::vector<Texture2D*> shown;
    // 40 steps make 2 s, far beyond the 0.45 s animation, so the last entry shows what remains
    // after the end. shown[i] is the texture after step i + 1.
    for (int frame = 0; frame < 40; ++frame) {
        step(1, 0.05f);
        shown.push_back(sprite->getTexture());
    }
    // 0.05 s steps: frame 0 for steps 1-2, frame 1 from 0.15 s (step 3), frame 2 from 0.30 s.
    EXPECT_EQ(shown[0], textures[0]);
    EXPECT_EQ(shown[1], textures[0]);
    EXPECT_EQ(shown[2], textures[1]);
    EXPECT_EQ(shown[5], textures[2]);
    EXPECT_EQ(shown.back(), textures[2]);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StoppedAnimationFreezesActionsAndUpdates) {
    int updates = 0;
    node_->schedule([&](float) { ++updates; }, 0.0f, "loop");
    node_->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(10);
    director()->stopAnimation();
    // These 30 frames would move the node another 30 units if they counted. It stays at 10, which
    // is 10/60 of the 60 unit move.
    step(30);
    EXPECT_EQ(updates, 10);
    EXPECT_NEAR(node_->getPositionX(), 10.0f, 1e-3f);
    director()->startAnimation();
    step(1);
    EXPECT_EQ(updates, 11);
}

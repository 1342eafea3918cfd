// SPDX-License-Identifier: MIT
#include "screens/Skyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "play/GameRandom.h"
#include "screens/FlySprite.h"

namespace vandrell {

namespace {

// Runs a Skyline in a bare scene and checks its towers, back strips and clouds: where a new sprite
// is put, how far a row moves in a frame and when the oldest leaves. start() puts a host node into
// the running scene, and step() drives the director, which reaches the host's frame function and
// through it the skyline. Some tests replace that function to compare a row before and after an
// update call; others call the update methods directly, so that no other frame work comes in
// between.
constexpr float kW = 1136.0f;
constexpr float kH = 640.0f;
constexpr float kStripWidth = 1200.0f;  // bg_back_1.jpg

// A screen that runs a skyline in its frame step, as the menus do; a test may wrap the three
// calls with its own checks.
class SkylineHost : public engine::Node {
public:
    static SkylineHost* create(Skyline::StripLeftBound bound) {
        SkylineHost* host = new SkylineHost();
        host->init();
        host->skyline = std::make_unique<Skyline>(host, engine::Size(kW, kH), bound);
        host->frame = [host] { host->skyline->update(); };
        host->scheduleUpdate();
        return engine::autoreleased(host);
    }
    void update(float) override { frame(); }

    std::unique_ptr<Skyline> skyline;
    // Run once per frame, so it must not be empty. A test that replaces it has to make the
    // skyline's update calls itself.
    std::function<void()> frame;
};

class SkylineTest : public ::testing::Test {
protected:
    // Uses the real resources, because the spacing checks rest on true image widths such as the
    // strip's 1200.
    void SetUp() override {
        engine::Director::reset();
        engine::Director* director = engine::Director::getInstance();
        director->setBackend(engine::createNullBackend());
        director->getFileUtils()->setResourceRoot(VANDRELL_TEST_RESOURCE_ROOT);
        director->getFileUtils()->setSearchPaths({"res", "fonts", "data"});
        director->setDesignResolutionSize(kW, kH);
        GameRandom::seed(5);
    }
    void TearDown() override { engine::Director::reset(); }

    // The returned skyline belongs to the new host, and host points at the latest one after each
    // call. The frame function can still be replaced between this call and the first step().
    Skyline& start(Skyline::StripLeftBound bound = Skyline::StripLeftBound::OwnHalfWidth) {
        engine::Scene* scene = engine::Scene::create();
        host = SkylineHost::create(bound);
        scene->addChild(host);
        engine::Director::getInstance()->runWithScene(scene);
        return *host->skyline;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    SkylineHost* host = nullptr;  // owned by the running scene
};

// Half of the unscaled width: a tower 300 wide at scale 0.6 counts 150 here, not 90, and the rows
// are spaced by that.
float halfWidth(const engine::Node* node) { return node->getContentSize().width / 2.0f; }

// Holds the sprites of a row so a test may still look at those the frame removed.
template <typename T>
std::vector<engine::RefPtr<T>> hold(const std::vector<T*>& row) {
    return std::vector<engine::RefPtr<T>>(row.begin(), row.end());
}

// Points a cloud moves in one updateCloud() call, told from its z order alone. A new cloud has
// already moved once when that call returns, so the tests take this speed off again to find where
// it was put.
float cloudSpeed(const engine::Sprite* cloud) {
    return cloud->getLocalZOrder() == Skyline::kZFarCloud ? -0.5f : -1.2f;
}

TEST_F(SkylineTest, TheFirstFrameStartsEachRowWithoutHalfWidths) {
    Skyline& skyline = start();
    step(1);
    ASSERT_EQ(skyline.getTowers().size(), 1u);
    ASSERT_EQ(skyline.getBackStrips().size(), 1u);
    ASSERT_EQ(skyline.getClouds().size(), 1u);

    const FlySprite* tower = skyline.getTowers()[0];
    EXPECT_GE(tower->getPositionX(), 100.0f);
    EXPECT_LE(tower->getPositionX(), 200.0f);
    EXPECT_FLOAT_EQ(tower->getPositionY(), tower->getContentSize().height * 0.3f);
    EXPECT_FLOAT_EQ(tower->getScale(), 0.6f);
    EXPECT_EQ(tower->getLocalZOrder(), Skyline::kZTower);
    EXPECT_EQ(tower->getVelocity(), engine::Vec2(-1.0f, 0.0f));

    const engine::Sprite* strip = skyline.getBackStrips()[0];
    EXPECT_FLOAT_EQ(strip->getPositionX(), 0.5f * kW - 0.2f);
    EXPECT_FLOAT_EQ(strip->getPositionY(), strip->getContentSize().height / 2.0f);
    EXPECT_EQ(strip->getLocalZOrder(), Skyline::kZBackStrip);

    const engine::Sprite* cloud = skyline.getClouds()[0];
    const float placedAt = cloud->getPositionX() - cloudSpeed(cloud);
    EXPECT_GE(placedAt, 100.0f);
    EXPECT_LE(placedAt, 200.0f);
    EXPECT_FLOAT_EQ(cloud->getScale(), 0.6f);
    EXPECT_GE(cloud->getPositionY(), 0.6f * kH);
    EXPECT_LE(cloud->getPositionY(), 0.9f * kH);

    // From the second frame on the tower moves by itself, a point a frame.
    const float x = tower->getPositionX();
    step(2);
    EXPECT_FLOAT_EQ(tower->getPositionX(), x - 2.0f);
}

// Every frame for 40 s: a tower is added exactly when its candidate (the last tower's x plus
// 100 to 200) lies below 1.5 W, spaced by both half widths; at most one leaves per frame.
TEST_F(SkylineTest, TowersAreAddedBelowTheirBoundAndLeaveOneAFrame) {
    Skyline& skyline = start();
    int added = 0, removed = 0;
    host->frame = [&] {
        const auto before = hold(skyline.getTowers());
        const float lastX = before.empty() ? 0.0f : before.back()->getPositionX();
        skyline.updateTower();
        const std::vector<FlySprite*>& after = skyline.getTowers();
        // Told by the last sprite, not by the size: a frame that adds one and removes one leaves
        // the size as it was.
        const bool grew = !after.empty() && (before.empty() || after.back() != before.back().get());
        if (grew) {
            ++added;
            const float halves =
                before.empty() ? 0.0f : halfWidth(before.back().get()) + halfWidth(after.back());
            // For example, a last tower at 900, half widths of 100 and 150 and a new tower at 1300
            // give a candidate of 1050, which is 150 past the last one and below 1704.
            const float candidate = after.back()->getPositionX() - halves;
            EXPECT_GE(candidate - lastX, 100.0f);
            EXPECT_LE(candidate - lastX, 200.0f);
            EXPECT_LT(candidate, 1.5f * kW);
        } else {
            // With nothing added, even the widest gap must reach 1704, so the last tower stands at
            // 1504 or more. An empty row fails here.
            EXPECT_GE(lastX + 200.0f, 1.5f * kW) << "a tower was due";
        }
        // Four before, one added and four after make one gone. The sum is unsigned, so a row
        // longer than expected wraps to a huge number and fails the next check.
        const size_t gone = before.size() + (grew ? 1 : 0) - after.size();
        EXPECT_LE(gone, 1u);
        if (gone == 1) {
            ++removed;
            EXPECT_LT(before.front()->getPositionX(), -0.5f * kW);
            EXPECT_EQ(after.front(), before[1].get());
        } else if (!before.empty()) {
            EXPECT_GE(before.front()->getPositionX(), -0.5f * kW);
        }
        skyline.updateTowerBack();
        skyline.updateCloud();
    };
    step(2400);
    EXPECT_GT(added, 10);
    EXPECT_GT(removed, 3);
}

// Calls updateTower() without a frame in between, so the towers stay where the test puts them. The
// second is past the bound from the start, yet it goes only after the first has left: the row is
// cleared from the front, one sprite a call.
TEST_F(SkylineTest, ATowerPastHalfAWindowLeftGoesAloneOnItsFrame) {
    Skyline& skyline = start();
    step(30);
    ASSERT_GE(skyline.getTowers().size(), 3u);
    FlySprite* first = skyline.getTowers()[0];
    FlySprite* second = skyline.getTowers()[1];
    first->setPositionX(-568.0f);  // on the bound: stays
    second->setPositionX(-900.0f);
    skyline.updateTower();
    ASSERT_EQ(skyline.getTowers()[0], first);
    first->setPositionX(-568.1f);
    skyline.updateTower();
    ASSERT_EQ(skyline.getTowers()[0], second);
    EXPECT_EQ(second->getPositionX(), -900.0f) << "the next one waits for its own frame";
    skyline.updateTower();
    EXPECT_NE(skyline.getTowers()[0], second);
}

// Strips: one is added while the last one's centre is below 1.8 W, overlapping it by a point;
// all move 0.2 a frame.
TEST_F(SkylineTest, StripsFollowEachOtherUpToTheirBound) {
    Skyline& skyline = start();
    host->frame = [&] {
        skyline.updateTower();
        const auto before = hold(skyline.getBackStrips());
        const float lastX = before.empty() ? 0.0f : before.back()->getPositionX();
        skyline.updateTowerBack();
        const std::vector<engine::Sprite*>& after = skyline.getBackStrips();
        const bool due = before.empty() || lastX < 1.8f * kW;
        ASSERT_EQ(after.size(), before.size() + (due ? 1 : 0));
        if (due && !before.empty()) {
            // A last strip at 567.8 moves to 567.6 and its follower lands 1199 further on, at
            // 1766.6.
            EXPECT_FLOAT_EQ(after.back()->getPositionX(), lastX - 0.2f + kStripWidth - 1.0f);
        }
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_FLOAT_EQ(after[i]->getPositionX(), before[i]->getPositionX());
        }
        skyline.updateCloud();
    };
    step(10);
    // The strips come at 568, then 1766.6 and 2965.4 in the next two frames; the third is past
    // 2044.8, so the other seven frames add none.
    ASSERT_EQ(skyline.getBackStrips().size(), 3u);
    EXPECT_GE(skyline.getBackStrips().back()->getPositionX(), 1.8f * kW);
}

// The bounds are tried a tenth of a point either side: half a strip is 600, so -599.7 moves to
// -599.9 and stays, while -599.9 moves to -600.1 and leaves. At -580 the two kinds of bound give
// different answers.
TEST_F(SkylineTest, TheOldestStripLeavesAtItsScreensLeftBound) {
    using Bound = Skyline::StripLeftBound;
    // x is where the strip stands before the frame's 0.2 step left.
    const struct {
        Bound bound;
        float x;
        bool leaves;
    } cases[] = {
        {Bound::OwnHalfWidth, -0.5f * kStripWidth + 0.3f, false},
        {Bound::OwnHalfWidth, -0.5f * kStripWidth + 0.1f, true},  // its right edge left the screen
        {Bound::OwnHalfWidth, -580.0f, false},
        {Bound::HalfWindow, -0.5f * kW + 0.3f, false},
        {Bound::HalfWindow, -0.5f * kW + 0.1f, true},
        {Bound::HalfWindow, -580.0f, true},  // whatever its width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bound " << int(c.bound) << " x " << c.x);
        Skyline& skyline = start(c.bound);
        step(1);
        // Held so that its parent can still be asked for after the row has dropped it.
        engine::RefPtr<engine::Sprite> oldest(skyline.getBackStrips().front());
        oldest->setPositionX(c.x);
        skyline.updateTowerBack();
        // The row is not empty here even when the strip leaves, since a last strip this far left
        // also makes a new one due in the same call.
        EXPECT_EQ(skyline.getBackStrips().front() != oldest, c.leaves);
        EXPECT_EQ(oldest->getParent() == nullptr, c.leaves);
    }
}

// Clouds: candidate from the rightmost cloud, spaced by the newest one's half width.
TEST_F(SkylineTest, CloudsAreAddedFromTheRightmostBelowTheirBound) {
    Skyline& skyline = start();
    int added = 0;
    host->frame = [&] {
        skyline.updateTower();
        skyline.updateTowerBack();
        const auto before = hold(skyline.getClouds());
        // Starts at 0, so clouds that have drifted past the left edge do not pull the next one's
        // start below it.
        float rightmost = 0.0f;
        for (const auto& cloud : before) rightmost = std::max(rightmost, cloud->getPositionX());
        skyline.updateCloud();
        const std::vector<engine::Sprite*>& after = skyline.getClouds();
        const bool grew = !after.empty() && (before.empty() || after.back() != before.back().get());
        if (!grew) {
            EXPECT_GE(rightmost + 200.0f, 1.5f * kW) << "a cloud was due";
            return;
        }
        ++added;
        const engine::Sprite* cloud = after.back();
        const float halves =
            before.empty() ? 0.0f : halfWidth(before.back().get()) + halfWidth(cloud);
        const float candidate = cloud->getPositionX() - cloudSpeed(cloud) - halves;
        EXPECT_GE(candidate - rightmost, 100.0f - 1e-3f);
        EXPECT_LE(candidate - rightmost, 200.0f + 1e-3f);
        EXPECT_LT(candidate, 1.5f * kW);
    };
    step(2400);
    EXPECT_GT(added, 8);
}

// The newest cloud may fall behind an older one (near clouds are faster): the gap is still
// measured from the rightmost, the half width taken from the newest.
TEST_F(SkylineTest, TheNextCloudStartsFromTheRightmostNotTheNewest) {
    Skyline& skyline = start();
    step(120);
    const auto clouds = hold(skyline.getClouds());
    ASSERT_GT(clouds.size(), 2u);
    // With the first cloud alone at 1300 the candidate falls in 1400 to 1500; measured from the
    // newest, at -100, it would fall in 0 to 100.
    for (const auto& cloud : clouds) cloud->setPositionX(-100.0f);
    clouds[0]->setPositionX(1300.0f);
    engine::RefPtr<engine::Sprite> newest = clouds.back();
    skyline.updateCloud();
    ASSERT_EQ(skyline.getClouds().size(), clouds.size() + 1);
    const engine::Sprite* added = skyline.getClouds().back();
    const float candidate = added->getPositionX() - cloudSpeed(added) - halfWidth(newest.get()) -
                            halfWidth(added);
    EXPECT_GE(candidate, 1400.0f - 1e-3f);
    EXPECT_LE(candidate, 1500.0f + 1e-3f);
}

TEST_F(SkylineTest, FarCloudsAreGreyBehindTheTowersNearOnesUntintedInFront) {
    Skyline& skyline = start();
    step(120);
    // Both kinds are counted, since the checks in the loop prove nothing about a depth that no
    // cloud has.
    int far = 0, near = 0;
    for (const engine::Sprite* cloud : skyline.getClouds()) {
        if (cloud->getLocalZOrder() == Skyline::kZFarCloud) {
            ++far;
            EXPECT_EQ(cloud->getColor(), engine::Color3B(220, 220, 220));
        } else {
            ++near;
            EXPECT_EQ(cloud->getLocalZOrder(), Skyline::kZNearCloud);
            EXPECT_EQ(cloud->getColor(), engine::Color3B(255, 255, 255));
        }
    }
    ASSERT_GT(far, 0);
    ASSERT_GT(near, 0);
    EXPECT_LT(Skyline::kZFarCloud, Skyline::kZTower);
    EXPECT_GT(Skyline::kZNearCloud, Skyline::kZTower);
}

// The oldest included: every cloud drifts at its depth's speed and leaves past -0.5 W.
TEST_F(SkylineTest, EveryCloudDriftsAtItsDepthsSpeedAndLeavesHalfAWindowLeft) {
    Skyline& skyline = start();
    step(120);
    const auto clouds = hold(skyline.getClouds());
    ASSERT_GT(clouds.size(), 2u);
    std::vector<float> x;
    for (const auto& cloud : clouds) x.push_back(cloud->getPositionX());
    skyline.updateCloud();
    for (size_t i = 0; i < clouds.size(); ++i) {
        EXPECT_FLOAT_EQ(clouds[i]->getPositionX(), x[i] + cloudSpeed(clouds[i].get()))
            << "cloud " << i;
    }
    // -567 becomes -567.5 for a far cloud (stays) and -568.2 for a near one (leaves).
    for (const auto& cloud : clouds) cloud->setPositionX(-567.0f);
    skyline.updateCloud();
    for (const auto& cloud : clouds) {
        const auto& row = skyline.getClouds();
        // Looked up by pointer, since places in the row shift as clouds leave. Unlike the towers,
        // all near clouds go in the same call.
        const bool kept = std::find(row.begin(), row.end(), cloud.get()) !=
                          row.end();
        EXPECT_EQ(kept, cloud->getLocalZOrder() == Skyline::kZFarCloud);
    }
}

}  // namespace

}  // namespace vandrell

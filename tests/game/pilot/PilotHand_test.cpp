// SPDX-License-Identifier: MIT
// The pilot's finger keeps a person's limits: it reacts no sooner than 0.15 s after what it
// saw, taps at most four times a second, lands up to 12 points off its aim, never off the
// screen, and draws its errors from a generator of its own.
#include "pilot/PilotHand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/InputEvent.h"
#include "engine/Scene.h"
#include "play/GameRandom.h"

namespace vandrell {

using engine::InputEvent;
using engine::Vec2;

namespace {

// The game's frame, as the headless host and the harness step it.
constexpr double kFrame = double(1.0f / 60.0f);
const engine::Size kWindow(1136.0f, 640.0f);

struct Heard {
    int tick;  // the hand's tick after which the director delivered it
    InputEvent event;
};

// A director on the null backend; each tick of the hand is followed by a frame, which
// delivers what the tick queued.
class PilotHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        director()->setBackend(engine::createNullBackend());
        director()->setDesignResolutionSize(kWindow.width, kWindow.height);
        director()->runWithScene(engine::Scene::create());
        director()->setInputObserver([this](const InputEvent& e) { heard_.push_back({ticks_, e}); });
    }
    void TearDown() override { engine::Director::reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }

    void tick(PilotHand& hand, int n = 1) {
        for (int i = 0; i < n; ++i) {
            hand.tick(kFrame, Vec2());
            ++ticks_;
            director()->mainLoop(float(kFrame));
        }
    }

    std::vector<Heard> began() const {
        std::vector<Heard> out;
        for (const Heard& h : heard_) {
            if (h.event.type == InputEvent::Type::TouchBegan) out.push_back(h);
        }
        return out;
    }

    std::vector<Heard> heard_;
    int ticks_ = 0;
};

}  // namespace

// Ticks count the frames shown after the one the decision was made on.
TEST_F(PilotHandTest, ATapLandsAReactionTimeAfterItIsDecidedAndAGapAfterTheLastOne) {
    const int reaction = 9;  // 0.15 s at 60 frames a second
    const int gap = 15;      // 0.25 s
    PilotHand hand(1);
    ASSERT_TRUE(hand.plan(Vec2(500, 300), kWindow));
    EXPECT_FALSE(hand.plan(Vec2(600, 300), kWindow)) << "one touch at a time";
    tick(hand, reaction - 1);
    EXPECT_TRUE(began().empty());
    EXPECT_TRUE(hand.busy());
    tick(hand);
    ASSERT_EQ(began().size(), 1u);
    EXPECT_EQ(began()[0].tick, reaction);
    EXPECT_TRUE(hand.busy()) << "until the game has heard it";
    tick(hand);
    EXPECT_FALSE(hand.busy());
    EXPECT_EQ(heard_.size(), 2u) << "down and up";
    // Decided at once, the next tap waits for the gap, not only the reaction.
    EXPECT_NEAR(hand.secondsToEarliestTap(), PilotHand::kTapGapSeconds - kFrame, 1e-9);
    ASSERT_TRUE(hand.plan(Vec2(500, 300), kWindow));
    tick(hand, 40);
    ASSERT_EQ(began().size(), 2u);
    EXPECT_EQ(began()[1].tick - began()[0].tick, gap);
    EXPECT_EQ(hand.tapCount(), 2);
}

TEST_F(PilotHandTest, ItLandsUpToTwelvePointsOffAnywhereInThatCircle) {
    PilotHand hand(7);
    const Vec2 aim(568, 320);
    float farthest = 0.0f;
    Vec2 mean;
    int quarters[4] = {};
    const int taps = 400;
    for (int i = 0; i < taps; ++i) {
        ASSERT_TRUE(hand.plan(aim, kWindow));
        tick(hand, 16);
        ASSERT_EQ(int(began().size()), i + 1);
        const Vec2 off = Vec2(began().back().event.x, began().back().event.y) - aim;
        ASSERT_LE(off.length(), PilotHand::kTapErrorPoints + 1e-3f);
        farthest = std::max(farthest, off.length());
        mean = mean + off * (1.0f / taps);
        ++quarters[(off.x > 0) + 2 * (off.y > 0)];
    }
    EXPECT_GT(farthest, 11.0f);
    EXPECT_LT(mean.length(), 1.5f);
    for (int q : quarters) EXPECT_GT(q, taps / 6);
}

// The game's generator is the level's future: the finger never draws from it.
TEST_F(PilotHandTest, ItsErrorsComeFromItsOwnGenerator) {
    GameRandom::seed(5);
    const float first = GameRandom::fraction();
    GameRandom::seed(5);
    PilotHand hand(9);
    for (int i = 0; i < 5; ++i) {
        hand.plan(Vec2(100, 100), kWindow);
        tick(hand, 16);
    }
    EXPECT_EQ(began().size(), 5u);
    EXPECT_EQ(GameRandom::fraction(), first);
}

TEST_F(PilotHandTest, EveryTouchIsOnScreen) {
    const Vec2 aims[] = {{-50, -50}, {0, 0}, {1136, 640}, {2000, 300}, {568, 700}, {3, 637}};
    PilotHand hand(11);
    for (const Vec2& aim : aims) {
        for (int i = 0; i < 20; ++i) {
            hand.plan(aim, kWindow);
            tick(hand, 16);
        }
    }
    hand.planDrag(Vec2(-100, 100), Vec2(1300, 100), 0.2, kWindow);
    tick(hand, 40);
    ASSERT_GT(heard_.size(), 240u);
    for (const Heard& h : heard_) {
        EXPECT_GE(h.event.x, 0.0f);
        EXPECT_GE(h.event.y, 0.0f);
        EXPECT_LE(h.event.x, kWindow.width);
        EXPECT_LE(h.event.y, kWindow.height);
    }
}

// A drag comes down like a tap, moves every frame at an even pace and lifts at its end.
TEST_F(PilotHandTest, ADragMovesTheFingerEvenlyAndCountsOnce) {
    PilotHand hand(13);
    ASSERT_TRUE(hand.planDrag(Vec2(800, 140), Vec2(300, 140), 0.1, kWindow));
    tick(hand, 30);
    ASSERT_FALSE(heard_.empty());
    std::vector<std::string> kinds;
    for (const Heard& h : heard_) kinds.push_back(std::to_string(h.tick) + " " +
                                                   std::to_string(int(h.event.type)));
    const auto T = [](InputEvent::Type t) { return std::to_string(int(t)); };
    const std::vector<std::string> expected{
        "9 " + T(InputEvent::Type::TouchBegan), "10 " + T(InputEvent::Type::TouchMoved),
        "11 " + T(InputEvent::Type::TouchMoved), "12 " + T(InputEvent::Type::TouchMoved),
        "13 " + T(InputEvent::Type::TouchMoved), "14 " + T(InputEvent::Type::TouchMoved),
        "15 " + T(InputEvent::Type::TouchMoved), "15 " + T(InputEvent::Type::TouchEnded)};
    EXPECT_EQ(kinds, expected);
    const float step = heard_[2].event.x - heard_[1].event.x;
    EXPECT_NEAR(step, -500.0f / 6.0f, 0.01f);
    EXPECT_NEAR(heard_.back().event.x - heard_.front().event.x, -500.0f, 0.01f);
    EXPECT_EQ(hand.tapCount(), 1);
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
#include "play/CoinFixture.h"

#include "engine/Sprite.h"

#include <cmath>

namespace vandrell {

namespace {

class CoinMagnetNearTest : public CoinFixture {};

// One coin at (22, 22). Every step is 4 points along the line to the target, whatever its
// direction: a target a hair to the side is no nearer than one straight above.
TEST_F(CoinMagnetNearTest, NoStepIsLongerThanFourPointsAlongTheLine) {
    const struct {
        engine::Vec2 target;
        engine::Vec2 landed;
    } cases[] = {
        {{22.001f, 72}, {22.0001f, 26}},  // a hair to the right, 50 up
        {{21.999f, -28}, {21.9999f, 18}},
        {{22, 72}, {22, 26}},  // straight above
        {{80, 22}, {26, 22}},  // level with it
        {{25, 60}, {22.3148f, 25.9876f}},
        {{19, 0}, {21.4595f, 18.0367f}},
        {{27, 42}, {22.9701f, 25.8806f}},
        {{17, 2}, {21.0299f, 18.1194f}},
        {{26, 30}, {23.7889f, 25.5777f}},  // four across, but nine away
        {{24, 23}, {24, 23}},  // nearer than a step: on the target
        {{22, 22}, {22, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x << ", " << c.target.y);
        auto coin = pattern("1\n1");
        coin->show(true, container_.get(), engine::Vec2(0, 0));
        ASSERT_TRUE(coin->moveToPoint(c.target));
        engine::Vec2 p = coin->getSprites()[0]->getPosition();
        EXPECT_NEAR(p.x, c.landed.x, 1e-3f);
        EXPECT_NEAR(p.y, c.landed.y, 1e-3f);
        EXPECT_LE(p.distance(engine::Vec2(22, 22)), 4.0f + 1e-4f);
        container_->removeAllChildren();
    }
}

TEST_F(CoinMagnetNearTest, ACoinOnTheTargetStaysThereFrameAfterFrame) {
    auto coin = pattern("1\n1");
    coin->show(true, container_.get(), engine::Vec2(0, 0));
    const engine::Vec2 head(23.5f, 80);
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(coin->moveToPoint(head));
    EXPECT_EQ(coin->getSprites()[0]->getPosition(), head);
}

}  // namespace

}  // namespace vandrell

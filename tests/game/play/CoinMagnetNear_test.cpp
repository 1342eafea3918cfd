#include "play/CoinFixture.h"

#include "engine/Sprite.h"

#include <cmath>

namespace {

class CoinMagnetNearTest : public CoinFixture {};

// One coin at (22, 22). A target less than one step to the side used to be passed, and the
// line through it then threw the coin thousands of points away.
TEST_F(CoinMagnetNearTest, CoinCloserThanOneStepLandsOnTheTarget) {
    const struct {
        engine::Vec2 target;
        engine::Vec2 landed;
    } cases[] = {
        {{22.001f, 72}, {22.001f, 72}},  // a hair to the right, 50 up
        {{21.999f, -28}, {21.999f, -28}},
        {{25, 60}, {25, 60}},
        {{19, 0}, {19, 0}},
        {{26, 30}, {26, 30}},  // exactly one step: on the target as well
        {{27, 42}, {26, 38}},  // more than a step: 4 points along the line
        {{17, 2}, {18, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x << ", " << c.target.y);
        auto coin = pattern("1\n1");
        coin->show(true, container_.get(), engine::Vec2(0, 0));
        ASSERT_TRUE(coin->moveToPoint(c.target));
        engine::Vec2 p = coin->getSprites()[0]->getPosition();
        EXPECT_NEAR(p.x, c.landed.x, 1e-4f);
        EXPECT_NEAR(p.y, c.landed.y, 1e-3f);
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

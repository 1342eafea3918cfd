// SPDX-License-Identifier: MIT
#include "physics/PhysicsWorld.h"
#include "physics/VPoint.h"
#include "physics/VStick.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vandrell {

namespace {

// setPos() writes the old position together with the new one. The velocity is the difference
// between the two, so it becomes zero and update() leaves the point where it was put.
TEST(VPointTest, SetPosPutsThePointAtRest) {
    auto p = engine::adopt(new VPoint());
    p->setPos(3.0f, 4.0f);
    EXPECT_EQ(p->oldX, 3.0f);
    EXPECT_EQ(p->oldY, 4.0f);
    p->update();
    EXPECT_EQ(p->x, 3.0f);
    EXPECT_EQ(p->y, 4.0f);
}

TEST(VPointTest, VerletStepKeepsTheVelocityWithoutDamping) {
    auto p = engine::adopt(new VPoint());
    p->setPos(0.0f, 0.0f);
    // Moving x and y but not oldX and oldY gives a velocity of (2, -1) per step. Three updates
    // take x through 4 and 6 to 8, with oldX one step behind at 6.
    p->x = 2.0f;
    p->y = -1.0f;
    for (int i = 0; i < 3; ++i) {
        p->update();
    }
    EXPECT_FLOAT_EQ(p->x, 8.0f);
    EXPECT_FLOAT_EQ(p->y, -4.0f);
    EXPECT_FLOAT_EQ(p->oldX, 6.0f);
    EXPECT_FLOAT_EQ(p->oldY, -3.0f);
}

TEST(VPointTest, GravityPushesAgainstTheWorldsGravity) {
    PhysicsWorld world;
    auto p = engine::adopt(new VPoint());
    p->setWorld(&world);
    p->setPos(10.0f, 10.0f);

    const struct {
        b2Vec2 gravity;
        float dt;
        float y;
    } cases[] = {
        {{0.0f, -24.0f}, 0.5f, 22.0f},  // the usual gravity lifts the point
        {{0.0f, -28.0f}, 0.5f, 24.0f},  // stronger swing gravity lifts it more
        {{5.0f, -2.4f}, 1.0f, 12.4f},   // the horizontal part is ignored
        {{0.0f, -24.0f}, 0.0f, 10.0f},
    };
    for (const auto& c : cases) {
        world.setGravity(c.gravity);
        // Each case starts again from (10, 10) at rest, because the push adds to the current y. It
        // is -gravity.y * dt, with dt used once: 10 + 24 * 0.5 = 22.
        p->setPos(10.0f, 10.0f);
        p->applyGravity(c.dt);
        EXPECT_FLOAT_EQ(p->y, c.y);
        EXPECT_FLOAT_EQ(p->x, 10.0f);
    }
}

TEST(VPointTest, WithoutAWorldThereIsNoGravity) {
    auto p = engine::adopt(new VPoint());
    p->setPos(1.0f, 1.0f);
    p->applyGravity(1.0f);
    EXPECT_EQ(p->y, 1.0f);
}

TEST(VStickTest, ContractMovesBothEndsHalfTheErrorEach) {
    auto a = engine::adopt(new VPoint());
    auto b = engine::adopt(new VPoint());
    a->setPos(0.0f, 0.0f);
    b->setPos(0.0f, 10.0f);
    auto stick = engine::adopt(new VStick(a.get(), b.get()));
    EXPECT_FLOAT_EQ(stick->getRestLength(), 10.0f);
    EXPECT_EQ(stick->getPointA(), a.get());
    EXPECT_EQ(stick->getPointB(), b.get());

    // The rest length of 10 was taken from the distance at construction. At 14 the error is 4, so
    // each end moves 2 towards the other and the middle stays at 7.
    b->y = 14.0f;  // stretched by 4
    stick->contract();
    EXPECT_FLOAT_EQ(a->y, 2.0f);
    EXPECT_FLOAT_EQ(b->y, 12.0f);
    EXPECT_FLOAT_EQ(a->x, 0.0f);

    a->setPos(0.0f, 0.0f);
    b->setPos(6.0f, 0.0f);  // squeezed by 4: pushed apart
    stick->contract();
    EXPECT_FLOAT_EQ(a->x, -2.0f);
    EXPECT_FLOAT_EQ(b->x, 8.0f);
}

TEST(VStickTest, CoincidingPointsStayFinite) {
    auto a = engine::adopt(new VPoint());
    auto b = engine::adopt(new VPoint());
    a->setPos(0.0f, 0.0f);
    b->setPos(3.0f, 4.0f);
    auto stick = engine::adopt(new VStick(a.get(), b.get()));
    // The rest length is 5 but the distance is now 0, so dividing the error by the distance
    // unguarded would put NaN into both points.
    b->x = 0.0f;
    b->y = 0.0f;
    stick->contract();
    EXPECT_TRUE(std::isfinite(a->x) && std::isfinite(a->y));
    EXPECT_TRUE(std::isfinite(b->x) && std::isfinite(b->y));
}

}  // namespace

}  // namespace vandrell

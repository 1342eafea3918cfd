// SPDX-License-Identifier: MIT
#include "physics/RopeMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vandrell {

namespace {

TEST(RopeMathTest, PointInLineLiesAtTheDistanceFromBTowardA) {
    const struct {
        engine::Vec2 a;
        engine::Vec2 b;
        float d;
        engine::Vec2 expected;
    } cases[] = {
        {{0, 0}, {30, 40}, 5, {27, 36}},      // dx > 0, dy > 0
        {{30, 40}, {0, 0}, 5, {3, 4}},        // dx < 0, dy < 0
        {{30, 0}, {0, 40}, 5, {3, 36}},       // mixed signs
        {{0, 0}, {0, 10}, 4, {0, 6}},         // vertical: dx = 0
        {{10, 5}, {0, 5}, 4, {4, 5}},         // horizontal: dy = 0
        {{0, 0}, {0, 10}, 15, {0, -5}},       // past a
        {{0, 0}, {0, 10}, -4, {0, 6}},        // the sign of d does not count
        {{7, 7}, {7, 7}, 3, {7, 7}},          // no line: b
    };
    for (const auto& c : cases) {
        const engine::Vec2 p = RopeMath::pointInLine(c.a, c.b, c.d);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.a.x << "," << c.a.y << " " << c.b.x << ","
                                              << c.b.y << " d " << c.d;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.a.x << "," << c.a.y << " " << c.b.x << ","
                                              << c.b.y << " d " << c.d;
    }
}

TEST(RopeMathTest, HandOnePointBeyondTheRopeComesBackByThatPoint) {
    // The anchor at b, the hand at a, 101 points away on a diagonal; the rope is 100 long.
    const engine::Vec2 anchor(500, 800);
    const engine::Vec2 dir(0.6f, -0.8f);
    const engine::Vec2 hand = anchor + dir * 101.0f;
    const engine::Vec2 q = RopeMath::pointInLine(hand, anchor, 100.0f);
    EXPECT_NEAR(q.distance(anchor), 100.0f, 1e-3f);
    EXPECT_NEAR(q.distance(hand), 1.0f, 1e-3f);
}

}  // namespace

}  // namespace vandrell

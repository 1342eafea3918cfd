// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/RoundRectNode.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

namespace vandrell {

namespace {

using engine::Vec2;

// The rate popup's card on the 1136 x 640 window: 568 x 192, radius 10, 10 segments a corner.
TEST(RoundRectNode, CardOutlineIsClosedAndCentred) {
    const std::vector<Vec2> outline = RoundRectNode::roundedRectOutline(engine::Size(568, 192),
                                                                        10.0f, 10);
    ASSERT_EQ(outline.size(), 41u);
    EXPECT_EQ(outline.front(), Vec2(-284, -86));
    EXPECT_EQ(outline.back(), Vec2(-284, -86));
    // Each corner starts where the table puts it, moved by half the card.
    EXPECT_EQ(outline[10], Vec2(284 - 10, -96));
    EXPECT_EQ(outline[20], Vec2(284, 96 - 10));
    EXPECT_EQ(outline[30], Vec2(-284 + 10, 96));
    // Halfway round a corner the curve lies on its quarter circle, within a tenth of a point.
    const Vec2 mid = outline[5];
    const Vec2 centre(-284 + 10, -96 + 10);
    EXPECT_NEAR(mid.distance(centre), 10.0f, 0.1f);
    for (const Vec2& v : outline) {
        EXPECT_LE(std::fabs(v.x), 284.0f);
        EXPECT_LE(std::fabs(v.y), 96.0f);
    }
}

TEST(RoundRectNode, BezierWritesNPointsFromP0AndNeverP1) {
    const Vec2 p0(0, 10), c1(0, 4), c2(4, 0), p1(10, 0);
    const Vec2 untouched(-1, -1);
    {
        std::vector<Vec2> list(3, untouched);
        RoundRectNode::appendCubicBezier(1, list, p0, c1, c2, p1, 1);
        EXPECT_EQ(list, (std::vector<Vec2>{untouched, p0, untouched}));
    }
    {
        std::vector<Vec2> list(6, untouched);
        RoundRectNode::appendCubicBezier(1, list, p0, c1, c2, p1, 4);
        EXPECT_EQ(list[0], untouched);
        EXPECT_EQ(list[1], p0);
        // t = 0.5: (p0 + 3 c1 + 3 c2 + p1) / 8.
        EXPECT_FLOAT_EQ(list[3].x, (0 + 0 + 12 + 10) / 8.0f);
        EXPECT_FLOAT_EQ(list[3].y, (10 + 12 + 0 + 0) / 8.0f);
        EXPECT_NE(list[4], p1);
        EXPECT_EQ(list[5], untouched);
    }
}

// The node is drawn once, at creation: a white fill and a black border.
TEST(RoundRectNode, CreateDrawsTheFillAndTheBorder) {
    engine::RefPtr<RoundRectNode> node(RoundRectNode::create(
        engine::Size(568, 192), 10.0f, 10, engine::Color4F(1, 1, 1, 1), 1.0f,
        engine::Color4F(0, 0, 0, 1)));
    ASSERT_TRUE(node);
    int white = 0, black = 0;
    for (const engine::Vertex& v : node->getTriangles()) {
        white += v.r == 255 && v.g == 255 && v.b == 255;
        black += v.r == 0 && v.g == 0 && v.b == 0;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
    engine::Director::reset();
}

}  // namespace

}  // namespace vandrell

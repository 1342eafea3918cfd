// SPDX-License-Identifier: MIT
// Draw node: polygons (a rounded card, a concave outline) fill exactly their inside, the
// border runs along the outline, and the node's transform and opacity apply.
#include "EngineTest.h"

#include <cmath>

#include "engine/DrawNode.h"

using namespace engine;

namespace {

float triangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

float polygonArea(const std::vector<Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    }
    return std::fabs(area) * 0.5f;
}

// Outline of a w x h card centred on the origin, corners of radius r as cubic Bézier curves
// of n segments, closed by repeating the first point (as the rate popup's card is built).
std::vector<Vec2> roundedRect(float w, float h, float r, int n) {
    const float k = 0.44777155f;
    const Vec2 corners[4][4] = {
        {{0, r}, {0, k * r}, {k * r, 0}, {r, 0}},
        {{w - r, 0}, {w - k * r, 0}, {w, k * r}, {w, r}},
        {{w, h - r}, {w, h - k * r}, {w - k * r, h}, {w - r, h}},
        {{r, h}, {k * r, h}, {0, h - k * r}, {0, h - r}},
    };
    std::vector<Vec2> out;
    for (const auto& c : corners) {
        float t = 0.0f;
        for (int i = 0; i < n; ++i, t += 1.0f / float(n)) {
            float u = 1.0f - t;
            out.push_back(c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) +
                          c[3] * (t * t * t));
        }
    }
    out.push_back(out.front());
    for (Vec2& p : out) p -= Vec2(w / 2, h / 2);
    return out;
}

// Fill triangles only (those in the fill colour).
std::vector<Vertex> filled(const DrawNode* node, uint8_t fillRed) {
    std::vector<Vertex> out;
    const auto& t = node->getTriangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i].r == fillRed) out.insert(out.end(), {t[i], t[i + 1], t[i + 2]});
    }
    return out;
}

bool covered(const std::vector<Vertex>& tris, const Vec2& p) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
        float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace

class DrawNodeTest : public EngineTest {};

TEST_F(DrawNodeTest, RoundedCardFillsExactlyItsOutline) {
    std::vector<Vec2> card = roundedRect(568, 192, 10, 10);
    ASSERT_EQ(card.size(), 41u);
    EXPECT_EQ(card.front(), Vec2(-284, -86));
    DrawNode* node = DrawNode::create();
    node->drawPolygon(card, Color4F(1, 1, 1, 1), 0, Color4F(0, 0, 0, 1));
    std::vector<Vertex> fill = filled(node, 255);
    // 40 distinct points: ear clipping gives 38 triangles, all facing one way, no overlap.
    EXPECT_EQ(fill.size(), 38u * 3u);
    float sum = 0.0f;
    for (size_t i = 0; i < fill.size(); i += 3) {
        float a = triangleArea(fill[i], fill[i + 1], fill[i + 2]);
        EXPECT_GE(a, 0.0f);
        sum += a;
    }
    std::vector<Vec2> distinct(card.begin(), card.end() - 1);
    EXPECT_NEAR(sum, polygonArea(distinct), 0.5f);
    // A corner's tip lies outside the card; points just inside the curve are filled.
    EXPECT_FALSE(covered(fill, Vec2(-283.5f, -95.5f)));
    EXPECT_FALSE(covered(fill, Vec2(283.0f, 95.0f)));
    EXPECT_TRUE(covered(fill, Vec2(-280.0f, -92.0f)));
    EXPECT_TRUE(covered(fill, Vec2(0, 0)));
    EXPECT_TRUE(covered(fill, Vec2(283.9f, 0)));
}

TEST_F(DrawNodeTest, ConcaveOutlinesFillOnlyTheirInside) {
    // An L and a U, each in both windings: the notch must stay empty.
    const std::vector<Vec2> ell{{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}};
    const std::vector<Vec2> you{{0, 0}, {90, 0}, {90, 90}, {60, 90}, {60, 30}, {30, 30},
                                {30, 90}, {0, 90}};
    struct Case {
        std::vector<Vec2> outline;
        Vec2 inNotch, inside;
    };
    for (const Case& c : {Case{ell, {60, 60}, {15, 80}}, Case{you, {45, 60}, {75, 80}}}) {
        for (bool reversed : {false, true}) {
            std::vector<Vec2> outline = c.outline;
            if (reversed) std::reverse(outline.begin(), outline.end());
            DrawNode* node = DrawNode::create();
            node->drawSolidPoly(outline.data(), int(outline.size()), Color4F(1, 0, 0, 1));
            std::vector<Vertex> fill = filled(node, 255);
            float sum = 0.0f;
            for (size_t i = 0; i < fill.size(); i += 3) {
                sum += std::fabs(triangleArea(fill[i], fill[i + 1], fill[i + 2]));
            }
            EXPECT_NEAR(sum, polygonArea(outline), 0.01f) << reversed;
            EXPECT_FALSE(covered(fill, c.inNotch)) << reversed;
            EXPECT_TRUE(covered(fill, c.inside)) << reversed;
        }
    }
}

TEST_F(DrawNodeTest, BorderFollowsTheOutlineAtItsWidth) {
    const std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    DrawNode* node = DrawNode::create();
    node->drawPolygon(square, Color4F(1, 1, 1, 1), 4, Color4F(0, 0, 0, 1));
    std::vector<Vertex> border = filled(node, 0);
    ASSERT_FALSE(border.empty());
    float area = 0.0f, minX = 1e9f, maxX = -1e9f;
    for (size_t i = 0; i < border.size(); i += 3) {
        area += std::fabs(triangleArea(border[i], border[i + 1], border[i + 2]));
    }
    for (const Vertex& v : border) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // A 4-point line centred on the edges: 104^2 - 96^2 of area, from -2 to 102.
    EXPECT_NEAR(area, 104.0f * 104.0f - 96.0f * 96.0f, 0.5f);
    EXPECT_FLOAT_EQ(minX, -2.0f);
    EXPECT_FLOAT_EQ(maxX, 102.0f);
    EXPECT_TRUE(covered(border, Vec2(101, 50)));
    EXPECT_FALSE(covered(border, Vec2(50, 50)));
}

TEST_F(DrawNodeTest, DrawsWithTheNodeTransformAndOpacity) {
    Scene* scene = runScene();
    DrawNode* node = DrawNode::create();
    const std::vector<Vec2> square{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    node->drawPolygon(square, Color4F(0, 0, 1, 1), 0, Color4F());
    node->setPosition(500, 300);
    node->setScale(2.0f);
    node->setOpacity(102);
    scene->addChild(node);
    step(1);
    const auto& v = renderer()->getLastFrameVertices();
    ASSERT_EQ(v.size(), 6u);
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& p : v) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        EXPECT_EQ(p.b, 255);
        EXPECT_EQ(p.a, 102);
    }
    EXPECT_FLOAT_EQ(minX, 480);
    EXPECT_FLOAT_EQ(maxX, 520);

    node->clear();
    step(1);
    EXPECT_EQ(renderer()->getLastFrame().triangles, 0);
}

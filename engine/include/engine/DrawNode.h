// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Color4F.h"
#include "engine/Node.h"
#include "engine/Vec2.h"
#include "engine/Vertex.h"

namespace engine {

// Shapes kept as coloured triangles in node space and drawn with the node's transform, tint
// and opacity. Shapes accumulate until clear(); they are triangulated once, when added.
class DrawNode : public Node {
public:
    // Empty draw node, autoreleased.
    static DrawNode* create();

    // Adds the polygon of `count` outline points (either winding; a repeated closing point and
    // repeated neighbours are ignored), filled with fill and outlined with a border line of
    // borderWidth points (centred on the outline; 0 for none) in borderColor. Convex and simple
    // concave outlines fill correctly (ear clipping); fewer than 3 distinct points draw only
    // the border.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor) {
        drawPolygon(points.data(), int(points.size()), fill, borderWidth, borderColor);
    }
    // Adds a filled convex or concave polygon without a border.
    void drawSolidPoly(const Vec2* points, int count, const Color4F& fill) {
        drawPolygon(points, count, fill, 0.0f, fill);
    }
    // Adds a line from a to b of width points (round ends are not drawn).
    void drawSegment(const Vec2& a, const Vec2& b, float width, const Color4F& color);
    // Adds a filled axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Removes every shape.
    void clear();

    // Triangles in node space (three vertices each, colour before tint): for tests.
    const std::vector<Vertex>& getTriangles() const { return triangles_; }

    void draw(DrawContext& context, const AffineTransform& transform,
              const Color4B& color) override;

    // Triangulates a simple polygon (ear clipping). Returns index triples into points; empty
    // for fewer than 3 points. Collinear points are allowed.
    static std::vector<int> triangulate(const std::vector<Vec2>& points);

protected:
    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addBorder(const std::vector<Vec2>& outline, float width, const Color4F& color);

    std::vector<Vertex> triangles_;
    // Scratch buffers reused by draw().
    std::vector<Vertex> worldVertices_;
    std::vector<int> indices_;
};

}  // namespace engine

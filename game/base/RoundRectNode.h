// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Color4F.h"
#include "engine/DrawNode.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace vandrell {

// A rectangle with rounded corners, centred on the node's origin: one filled polygon with a
// border line, drawn once when the node is made. Each corner is a cubic Bezier curve sampled
// into straight segments; the straight sides join one corner's last point to the next one's
// first.
class RoundRectNode : public engine::DrawNode {
public:
    // The node with its shape drawn, autoreleased, or null when it cannot be initialised.
    static RoundRectNode* create(const engine::Size& size, float radius, int segments,
                                 const engine::Color4F& fill, float borderWidth,
                                 const engine::Color4F& border);

    // Adds the shape: the outline of roundedRectOutline drawn as one polygon filled with fill
    // and outlined in border at borderWidth points.
    void createRoundedRectMaskNode(const engine::Size& size, float radius, int segments,
                                   const engine::Color4F& fill, float borderWidth,
                                   const engine::Color4F& border);

    // The closed outline, 4 * segments + 1 points, corners bottom left, bottom right, top
    // right, top left; the last point repeats the first, (0, radius) moved by minus half the
    // size. Negative segments count as 0.
    static std::vector<engine::Vec2> roundedRectOutline(const engine::Size& size, float radius,
                                                        int segments);

    // Writes n points of the cubic Bezier curve p0, c1, c2, p1 into vertices[start] ..
    // vertices[start + n - 1], t going from 0 in steps of 1 / n (summed in single precision);
    // the end point p1 itself is not written. The list grows when it is too short.
    static void appendCubicBezier(int start, std::vector<engine::Vec2>& vertices,
                                  const engine::Vec2& p0, const engine::Vec2& c1,
                                  const engine::Vec2& c2, const engine::Vec2& p1, unsigned n);

protected:
    RoundRectNode() = default;
};

}  // namespace vandrell

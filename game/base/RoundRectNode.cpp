// SPDX-License-Identifier: MIT
#include "base/RoundRectNode.h"

#include <algorithm>

namespace vandrell {

namespace {

// The control points sit this fraction of the radius from the corner (1 - 0.55222845), which
// brings each corner close to a quarter circle.
constexpr float kControl = 0.44777155f;

}  // namespace

RoundRectNode* RoundRectNode::create(const engine::Size& size, float radius, int segments,
                                     const engine::Color4F& fill, float borderWidth,
                                     const engine::Color4F& border) {
    // A failed init gives null to the caller, so the shape is drawn only on a node that is ready.
    return engine::autoreleased(new RoundRectNode(), [&](RoundRectNode* node) {
        if (!node->init()) return false;
        node->createRoundedRectMaskNode(size, radius, segments, fill, borderWidth, border);
        return true;
    });
}

void RoundRectNode::createRoundedRectMaskNode(const engine::Size& size, float radius,
                                              int segments, const engine::Color4F& fill,
                                              float borderWidth, const engine::Color4F& border) {
    drawPolygon(roundedRectOutline(size, radius, segments), fill, borderWidth, border);
}

std::vector<engine::Vec2> RoundRectNode::roundedRectOutline(const engine::Size& size,
                                                            float radius, int segments) {
    using engine::Vec2;
    const float w = size.width;
    const float h = size.height;
    const float r = radius;
    // The radius is used as given. Above half the shorter side the corners would overlap, so
    // callers keep it smaller, as TextPlate does with half the height.
    const float k = kControl * r;
    // Start, control 1, control 2 and end of each corner, counter-clockwise from bottom left.
    const Vec2 corners[4][4] = {
        {Vec2(0, r), Vec2(0, k), Vec2(k, 0), Vec2(r, 0)},
        {Vec2(w - r, 0), Vec2(w - k, 0), Vec2(w, k), Vec2(w, r)},
        {Vec2(w, h - r), Vec2(w, h - k), Vec2(w - k, h), Vec2(w - r, h)},
        {Vec2(r, h), Vec2(k, h), Vec2(0, h - k), Vec2(0, h - r)},
    };
    const unsigned n = unsigned(std::max(segments, 0));
    // Six segments give 25 points. With none, the curves write nothing and the outline is the
    // single closing point.
    std::vector<Vec2> vertices(4 * n + 1);
    for (unsigned c = 0; c < 4; ++c) {
        appendCubicBezier(int(c * n), vertices, corners[c][0], corners[c][1], corners[c][2],
                          corners[c][3], n);
    }
    vertices[4 * n] = corners[0][0];
    const Vec2 centre(w / 2.0f, h / 2.0f);
    // The corners are laid out from (0, 0) and moved here in one go: for 100 x 50 and radius 10
    // the first point (0, 10) becomes (-50, -15).
    for (Vec2& v : vertices) v -= centre;
    return vertices;
}

void RoundRectNode::appendCubicBezier(int start, std::vector<engine::Vec2>& vertices,
                                      const engine::Vec2& p0, const engine::Vec2& c1,
                                      const engine::Vec2& c2, const engine::Vec2& p1,
                                      unsigned n) {
    // Also keeps the division by n below away from zero.
    if (start < 0 || n == 0) return;
    // roundedRectOutline sizes its list beforehand, so this serves callers that build a list piece
    // by piece.
    if (vertices.size() < size_t(start) + n) vertices.resize(size_t(start) + n);
    float t = 0.0f;
    for (unsigned i = 0; i < n; ++i) {
        const float u = 1.0f - t;
        // The four weights add up to 1. For a bottom left corner of radius 10, t = 0.5 gives 0.375
        // * 4.478 + 0.125 * 10 = 2.93 on both axes, where a true circle has 2.93 too.
        vertices[size_t(start) + i] =
            p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p1 * (t * t * t);
        t += 1.0f / float(n);
    }
}

}  // namespace vandrell

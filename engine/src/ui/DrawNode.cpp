// SPDX-License-Identifier: MIT
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"

namespace engine {

namespace {

// Points closer than this (points) count as one: the closing point of an outline, repeats.
constexpr float kSamePoint = 1e-4f;
// A border corner sharper than this ratio of miter length to half-width is cut short, so a
// spike does not shoot out of a thin wedge.
constexpr float kMiterLimit = 4.0f;

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn with y up,
// zero when the three lie on a line. (0,0), (1,0), (0,1) gives 1.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Vec2>& p) {
    float area = 0.0f;
    // j trails i by one and starts at the last point, so the closing edge is counted too. The sum
    // is positive for counter-clockwise outlines.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    }
    return area * 0.5f;
}

// Inside or on the border of the counter-clockwise triangle abc.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

std::vector<Vec2> distinctOutline(const Vec2* points, int count) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) {
        // Compares with the last point kept, not the previous input point, so a long run of tiny
        // steps still leaves points once it has moved far enough.
        if (out.empty() || out.back().distance(points[i]) > kSamePoint) out.push_back(points[i]);
    }
    while (out.size() > 1 && out.back().distance(out.front()) <= kSamePoint) out.pop_back();
    return out;
}

Color4B toBytes(const Color4F& c) { return c.toColor4B(); }

// Is corner `at` of the ring `ring` (indices into p, counter-clockwise) an ear?
bool isEar(const std::vector<Vec2>& p, const std::vector<int>& ring, size_t at) {
    size_t n = ring.size();
    // Adding n before subtracting 1 keeps the unsigned index from wrapping when at is 0.
    const Vec2& a = p[ring[(at + n - 1) % n]];
    const Vec2& b = p[ring[at]];
    const Vec2& c = p[ring[(at + 1) % n]];
    if (cross(a, b, c) <= 0.0f) return false;  // reflex or flat corner
    for (size_t k = 0; k < n; ++k) {
        const Vec2& q = p[ring[k]];
        if (k == at || k == (at + 1) % n || k == (at + n - 1) % n) continue;
        // Where an outline touches itself, another ring entry can have the same position as a
        // corner. inTriangle() counts the border as inside, so such a point would wrongly block
        // the ear.
        if (q == a || q == b || q == c) continue;
        if (inTriangle(q, a, b, c)) return false;
    }
    return true;
}

// Removes a flat corner (three collinear points) if there is one; true when it did.
bool dropFlatCorner(const std::vector<Vec2>& p, std::vector<int>& ring) {
    size_t n = ring.size();
    for (size_t at = 0; at < n; ++at) {
        const Vec2& a = p[ring[(at + n - 1) % n]];
        const Vec2& c = p[ring[(at + 1) % n]];
        // cross() equals the distance from a to c times the corner's height above that line.
        // Scaling the limit by the distance therefore makes this, for long edges, a test for a
        // height of about 1e-6.
        if (std::fabs(cross(a, p[ring[at]], c)) <= 1e-6f * (1.0f + a.distance(c))) {
            ring.erase(ring.begin() + long(at));
            return true;
        }
    }
    return false;
}

}  // namespace

DrawNode* DrawNode::create() {
    return autoreleased(new DrawNode(), &DrawNode::init);
}

// Ear clipping: cuts off one corner at a time until a triangle is left, and returns indices into
// points, three per triangle. Each pass removes a corner or returns, so the loop ends. A simple
// polygon of n points gives at most n - 2 triangles, and the work can grow with the cube of n.
std::vector<int> DrawNode::triangulate(const std::vector<Vec2>& points) {
    std::vector<int> triangles;
    if (points.size() < 3) return triangles;
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = int(i);
    // The ear test assumes counter-clockwise order. Reversing the indices and not the points keeps
    // the result valid for the caller's array.
    if (signedArea(points) < 0.0f) std::reverse(ring.begin(), ring.end());
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t at = 0; at < ring.size() && !clipped; ++at) {
            if (!isEar(points, ring, at)) continue;
            size_t n = ring.size();
            triangles.insert(triangles.end(),
                             {ring[(at + n - 1) % n], ring[at], ring[(at + 1) % n]});
            ring.erase(ring.begin() + long(at));
            clipped = true;
        }
        // isEar() refuses flat corners, so they can be what blocks progress. Dropping one loses no
        // area and gives its neighbours another chance.
        if (clipped || dropFlatCorner(points, ring)) continue;
        // Not a simple polygon (self-crossing): fill the rest as a fan rather than loop.
        for (size_t i = 1; i + 1 < ring.size(); ++i) {
            triangles.insert(triangles.end(), {ring[0], ring[i], ring[i + 1]});
        }
        return triangles;
    }
    // Three points on a line would add a triangle with no area.
    if (ring.size() == 3 && std::fabs(cross(points[ring[0]], points[ring[1]], points[ring[2]])) > 0.0f) {
        triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
    }
    return triangles;
}

// Each triangle gets three vertices of its own in node coordinates, which is why draw() can simply
// number them in order.
void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    Color4B bytes = toBytes(color);
    for (const Vec2* p : {&a, &b, &c}) {
        triangles_.push_back(Vertex{p->x, p->y, 0.0f, 0.0f, bytes.r, bytes.g, bytes.b, bytes.a});
    }
}

// Builds a band centred on the outline, half the width to each side. Every corner yields two
// points that the quads of both its edges share, so joined edges leave no gap.
void DrawNode::addBorder(const std::vector<Vec2>& outline, float width, const Color4F& color) {
    size_t n = outline.size();
    float half = width * 0.5f;
    std::vector<Vec2> outer(n), inner(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2& prev = outline[(i + n - 1) % n];
        const Vec2& here = outline[i];
        const Vec2& next = outline[(i + 1) % n];
        Vec2 d0 = (here - prev).getNormalized(), d1 = (next - here).getNormalized();
        // These are the edge directions turned left, so the winding decides which side "outer"
        // falls on. The band covers both sides, so it looks the same either way.
        Vec2 n0(-d0.y, d0.x), n1(-d1.y, d1.x);
        Vec2 miter = (n0 + n1).getNormalized();
        float length = half;
        if (miter == Vec2()) {
            miter = n0;  // the outline doubles back on itself here
        } else {
            float cosine = miter.dot(n0);
            // Dividing by the cosine keeps the band's sides at half the width from both edges. At
            // a right angle the cosine is about 0.707, so a half of 2 gives about 2.83; at a
            // cosine of 0.25 or less the length stops at 8.
            length = cosine > 1.0f / kMiterLimit ? half / cosine : half * kMiterLimit;
        }
        outer[i] = here + miter * length;
        inner[i] = here - miter * length;
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        addTriangle(outer[i], outer[j], inner[j], color);
        addTriangle(outer[i], inner[j], inner[i], color);
    }
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count <= 0) return;
    std::vector<Vec2> outline = distinctOutline(points, count);
    // The fill is added before the border, so the border comes later in the triangle list and is
    // drawn over it.
    if (fill.a > 0.0f) {
        std::vector<int> indices = triangulate(outline);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            addTriangle(outline[indices[i]], outline[indices[i + 1]], outline[indices[i + 2]], fill);
        }
    }
    // Two points are enough here: they enclose nothing to fill, but still get a border along the
    // line between them.
    if (borderWidth > 0.0f && borderColor.a > 0.0f && outline.size() >= 2) {
        addBorder(outline, borderWidth, borderColor);
    }
}

void DrawNode::drawSegment(const Vec2& a, const Vec2& b, float width, const Color4F& color) {
    Vec2 d = (b - a).getNormalized();
    // Half the width goes to each side of the line. The ends stop exactly at a and b, with no
    // caps.
    Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f);
    addTriangle(a + n, b + n, b - n, color);
    addTriangle(a + n, b - n, a - n, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // destination may lie on any side of origin, since triangulate() corrects the winding. Equal
    // points are merged by drawPolygon(), so a rectangle with no area adds nothing.
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                       Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0.0f, color);
}

void DrawNode::clear() { triangles_.clear(); }

void DrawNode::draw(DrawContext& context, const AffineTransform& transform,
                    const Color4B& color) {
    if (triangles_.empty() || color.a == 0) return;
    // Both scratch buffers are members, so later frames can reuse their memory. resize() also cuts
    // them down after clear() and a smaller drawing.
    worldVertices_.resize(triangles_.size());
    indices_.resize(triangles_.size());
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const Vertex& v = triangles_[i];
        Vec2 p = transform.apply(Vec2(v.x, v.y));
        // The products are computed as int, so they do not overflow a byte. 255 leaves the other
        // factor unchanged, and 200 tinted by 128 gives 25600 / 255 = 100.
        worldVertices_[i] = Vertex{p.x, p.y, 0.0f, 0.0f, uint8_t(v.r * color.r / 255),
                                   uint8_t(v.g * color.g / 255), uint8_t(v.b * color.b / 255),
                                   uint8_t(v.a * color.a / 255)};
        indices_[i] = int(i);
    }
    context.drawTriangles(0, worldVertices_.data(), int(worldVertices_.size()), indices_.data(),
                          int(indices_.size()));
}

}  // namespace engine

/*
 * Cuts triangles to a rectangle and hands the result to another renderer in a single draw call.
 * drawTriangles() empties the two shared buffers, then passes each index triple to clipTriangle(),
 * which appends the surviving vertices and indices to them. The cutting trims the polygon against
 * one side of the rectangle after another, making new vertices where edges cross. The other calls
 * are forwarded unchanged.
 */
#include "ClipRenderer.h"

#include <cmath>

namespace engine {

namespace {

// t has to lie between 0 and 1 for the result to fit a byte. From 0 to 255 at t = 0.5 the value
// 127.5 rounds to 128.
uint8_t mix(uint8_t a, uint8_t b, float t) { return uint8_t(std::lround(a + (b - a) * t)); }

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    return Vertex{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                  a.v + (b.v - a.v) * t, mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t),
                  mix(a.a, b.a, t)};
}

// Keeps the part of polygon `in` where side(v) >= 0 (side is linear along edges).
template <typename Side>
void clipAgainst(const std::vector<Vertex>& in, std::vector<Vertex>& out, Side side) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& p = in[i];
        const Vertex& q = in[(i + 1) % in.size()];
        float sp = side(p), sq = side(q);
        if (sp >= 0.0f) out.push_back(p);
        // The signs differ, so sp - sq cannot be zero and t lies between 0 and 1. With sp = 3 and
        // sq = -1 the crossing is at 3 / 4 of the way from p to q.
        if ((sp >= 0.0f) != (sq >= 0.0f)) out.push_back(lerp(p, q, sp / (sp - sq)));
    }
}

}  // namespace

void ClipRenderer::clipTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    float x0 = clip_.getMinX(), x1 = clip_.getMaxX(), y0 = clip_.getMinY(), y1 = clip_.getMaxY();
    auto inside = [&](const Vertex& v) { return v.x >= x0 && v.x <= x1 && v.y >= y0 && v.y <= y1; };
    // Indices are relative to the whole buffer, so the start of this triangle's vertices is noted
    // before any are added.
    int base = int(vertices_.size());
    // Shortcut for the common case: a triangle fully inside needs no cutting, and its vertices
    // pass through unaltered.
    if (inside(a) && inside(b) && inside(c)) {
        vertices_.insert(vertices_.end(), {a, b, c});
        indices_.insert(indices_.end(), {base, base + 1, base + 2});
        return;
    }
    // The two lists swap roles on each pass, and after four passes the result is back in poly.
    // Each side can add at most one corner, so a triangle ends with seven at most.
    std::vector<Vertex> poly{a, b, c}, tmp;
    clipAgainst(poly, tmp, [&](const Vertex& v) { return v.x - x0; });
    clipAgainst(tmp, poly, [&](const Vertex& v) { return x1 - v.x; });
    clipAgainst(poly, tmp, [&](const Vertex& v) { return v.y - y0; });
    clipAgainst(tmp, poly, [&](const Vertex& v) { return y1 - v.y; });
    if (poly.size() < 3) return;
    vertices_.insert(vertices_.end(), poly.begin(), poly.end());
    // A triangle cut by a rectangle stays convex, so a fan from its first corner fills it. Five
    // corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < int(poly.size()); ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
}

void ClipRenderer::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        // An index outside the vertex array drops its own triangle only; the others are still
        // drawn.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount ||
            ic >= vertexCount) {
            continue;
        }
        clipTriangle(vertices[ia], vertices[ib], vertices[ic]);
    }
    if (indices_.empty() || !target_) return;
    target_->drawTriangles(texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
}

void ClipRenderer::setDesignSize(float width, float height) {
    target_->setDesignSize(width, height);
}
int ClipRenderer::getWindowWidth() const { return target_->getWindowWidth(); }
int ClipRenderer::getWindowHeight() const { return target_->getWindowHeight(); }
void ClipRenderer::beginFrame(const Color4B& clear) { target_->beginFrame(clear); }
bool ClipRenderer::readPixels(PixelBuffer& out) { return target_->readPixels(out); }
void ClipRenderer::endFrame() { target_->endFrame(); }
TextureId ClipRenderer::createTexture(int width, int height, const uint8_t* rgba,
                                      const TexParams& params) {
    return target_->createTexture(width, height, rgba, params);
}
void ClipRenderer::updateTexture(TextureId texture, const uint8_t* rgba) {
    target_->updateTexture(texture, rgba);
}
void ClipRenderer::setTextureParams(TextureId texture, const TexParams& params) {
    target_->setTextureParams(texture, params);
}
void ClipRenderer::destroyTexture(TextureId texture) { target_->destroyTexture(texture); }

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "backend/Backend.h"
#include "engine/AffineTransform.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// A texture rectangle wider than this many tiles is cut short: nobody tiles that far, and a
// bad rectangle must not flood the renderer.
constexpr int kMaxTilesPerAxis = 1024;
// Tile borders closer than this (texels) to a segment end make no extra sliver.
constexpr float kTileEpsilon = 1e-3f;

// Geometry and sampling ends are kept apart because a clamped span has length in texels while c0
// equals c1, which stretches the edge of the texture.
struct Span {
    float t0, t1;  // texel coordinates along one axis (ends of the segment)
    float c0, c1;  // texture coordinates 0..1 at those ends
};

// Splits [start, start + length] (texels) of a texture `extent` texels long into spans that
// each map into 0..1: one per tile with Repeat, edges held with Clamp.
std::vector<Span> splitAxis(float start, float length, float extent, TextureWrap wrap) {
    std::vector<Span> spans;
    float end = start + length;
    std::vector<float> cuts{start};
    if (wrap == TextureWrap::Repeat) {
        // The first tile border to the right of start. Flooring also works for negative starts:
        // start -10 with extent 64 gives k = 0, the border at 0.
        float k = std::floor(start / extent) + 1.0f;
        // Example: start 50, length 100 and extent 64 give the cuts 50, 64, 128 and 150, hence
        // three spans.
        for (int n = 0; n < kMaxTilesPerAxis && k * extent < end - kTileEpsilon; ++n, k += 1.0f) {
            if (k * extent > start + kTileEpsilon) cuts.push_back(k * extent);
        }
    } else {
        // With extent 64, the range -10..74 is cut at 0 and 64. The outer spans then sample a
        // constant 0 and a constant 1, and the middle one the full texture.
        for (float border : {0.0f, extent}) {
            if (border > start + kTileEpsilon && border < end - kTileEpsilon) cuts.push_back(border);
        }
    }
    cuts.push_back(end);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        float a = cuts[i], b = cuts[i + 1];
        Span s{a, b, 0.0f, 0.0f};
        if (wrap == TextureWrap::Repeat) {
            // The midpoint picks the tile because the ends lie on borders, where flooring is
            // ambiguous. For 64..128 the midpoint 96 gives tile 64 and coordinates 0..1; flooring
            // the right end by itself would make it 0.
            float tile = std::floor((a + b) * 0.5f / extent) * extent;
            s.c0 = (a - tile) / extent;
            s.c1 = (b - tile) / extent;
        } else {
            s.c0 = std::min(1.0f, std::max(0.0f, a / extent));
            s.c1 = std::min(1.0f, std::max(0.0f, b / extent));
        }
        spans.push_back(s);
    }
    return spans;
}

}  // namespace

DrawContext::DrawContext(Renderer* renderer) : renderer_(renderer) {}

// Sends what is still queued, so the renderer has to outlive this context.
DrawContext::~DrawContext() { flush(); }

// Appends to the pending batch instead of drawing at once. Consecutive calls with the same texture
// end up in one renderer call.
void DrawContext::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // A batch has one texture, so a change sends the old batch first. This also keeps the drawing
    // order, as earlier geometry goes out before later geometry.
    if (texture != current_ && !indices_.empty()) flush();
    current_ = texture;
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Callers number their vertices from 0, so indices are shifted past those already queued: a
    // second quad's 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void DrawContext::pushQuad(TextureId texture, const Vec2 corners[4], float u0, float v0,
                           float u1, float v1, const Color4B& color) {
    // corners: (u0, v0), (u1, v0), (u1, v1), (u0, v1)
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = Vertex{corners[i].x, corners[i].y, us[i], vs[i], color.r, color.g, color.b,
                         color.a};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2, which relies on the corners
    // going around the quad.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, quad, 4, kIndices, 6);
}

void DrawContext::drawTexturedRect(const Texture2D* texture, const Rect& texRect,
                                   const AffineTransform& transform, const Color4B& color,
                                   bool flipX, bool flipY) {
    if (!texture || texture->isEmpty() || color.a == 0) return;
    float w = texRect.size.width, h = texRect.size.height;
    if (w <= 0.0f || h <= 0.0f) return;
    // A deferred texture is decoded here; one that would not decode draws nothing.
    const TextureId id = texture->getId();
    if (id == 0) return;
    float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    // Nodes: x grows with texel x; y grows opposite to texel y (texel rows run down).
    auto nodeX = [&](float t) { float x = t - texRect.origin.x; return flipX ? w - x : x; };
    auto nodeY = [&](float t) { float y = h - (t - texRect.origin.y); return flipY ? h - y : y; };
    auto emit = [&](const Span& sx, const Span& sy) {
        Vec2 corners[4] = {transform.apply(Vec2(nodeX(sx.t0), nodeY(sy.t0))),
                           transform.apply(Vec2(nodeX(sx.t1), nodeY(sy.t0))),
                           transform.apply(Vec2(nodeX(sx.t1), nodeY(sy.t1))),
                           transform.apply(Vec2(nodeX(sx.t0), nodeY(sy.t1)))};
        pushQuad(id, corners, sx.c0, sy.c0, sx.c1, sy.c1, color);
    };
    const Rect& r = texRect;
    if (r.getMinX() >= 0.0f && r.getMaxX() <= texW && r.getMinY() >= 0.0f && r.getMaxY() <= texH) {
        // The common case, inside the texture: one quad, nothing to split.
        emit(Span{r.getMinX(), r.getMaxX(), r.getMinX() / texW, r.getMaxX() / texW},
             Span{r.getMinY(), r.getMaxY(), r.getMinY() / texH, r.getMaxY() / texH});
        return;
    }
    const TexParams& params = texture->getTexParameters();
    auto xs = splitAxis(texRect.origin.x, w, float(texture->getPixelsWide()), params.wrapS);
    auto ys = splitAxis(texRect.origin.y, h, float(texture->getPixelsHigh()), params.wrapT);
    for (const Span& sy : ys) {
        for (const Span& sx : xs) emit(sx, sy);
    }
}

void DrawContext::drawSolidRect(const Rect& rect, const AffineTransform& transform,
                                const Color4B& color) {
    if (color.a == 0 || rect.size.width <= 0.0f || rect.size.height <= 0.0f) return;
    Vec2 corners[4] = {transform.apply(Vec2(rect.getMinX(), rect.getMinY())),
                       transform.apply(Vec2(rect.getMaxX(), rect.getMinY())),
                       transform.apply(Vec2(rect.getMaxX(), rect.getMaxY())),
                       transform.apply(Vec2(rect.getMinX(), rect.getMaxY()))};
    // Solid rectangles share texture id 0, so neighbouring ones merge into one batch, while a
    // textured quad between them splits it.
    pushQuad(0, corners, 0.0f, 0.0f, 0.0f, 0.0f, color);
}

// Hands the queued triangles to the renderer and empties the queue. With nothing queued it returns
// early, so extra calls cost no draw call.
void DrawContext::flush() {
    if (indices_.empty()) return;
    if (renderer_) {
        renderer_->drawTriangles(current_, vertices_.data(), static_cast<int>(vertices_.size()),
                                 indices_.data(), static_cast<int>(indices_.size()));
    }
    // Counted even without a renderer, so batching can be measured with a null one.
    ++drawCalls_;
    // current_ keeps the old texture, which does no harm: drawTriangles compares it only while
    // indices are queued.
    vertices_.clear();
    indices_.clear();
}

// Clips nest: the stack stores rectangles already cut down to their outer clip, so comparing with
// the top entry is enough.
void DrawContext::pushClip(const Rect& rect) {
    // Queued geometry belongs to the old clip and has to go out before the clip changes.
    flush();
    Rect clip = rect;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float x0 = std::max(clip.getMinX(), outer.getMinX());
        const float y0 = std::max(clip.getMinY(), outer.getMinY());
        const float x1 = std::min(clip.getMaxX(), outer.getMaxX());
        const float y1 = std::min(clip.getMaxY(), outer.getMaxY());
        // Clips that don't overlap give a zero size, not a negative one: an outer 0..10 and a new
        // 20..30 give x0 = 20, x1 = 10 and width 0.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(clip);
    if (renderer_) renderer_->setClipRect(&clips_.back());
}

// Restores the enclosing clip, or passes null when none is left. A pop without a matching push is
// ignored.
void DrawContext::popClip() {
    if (clips_.empty()) return;
    // Triangles queued inside the clip must be sent while it is still set.
    flush();
    clips_.pop_back();
    if (renderer_) renderer_->setClipRect(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine

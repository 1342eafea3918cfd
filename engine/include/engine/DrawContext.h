// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Color4B.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/Vertex.h"

namespace engine {

class Renderer;
class Texture2D;
struct AffineTransform;

// Collects the triangles of one frame and hands them to the renderer, merging consecutive
// draws of the same texture into one call (a sprite batch therefore costs one call).
// Nodes receive it in draw(); positions given here are world (design) points.
class DrawContext {
public:
    explicit DrawContext(Renderer* renderer);
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    ~DrawContext();

    // Queues triangles (indices refer to `vertices`). texture 0: colour only.
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // Queues the texel rectangle `texRect` (pixels, origin top-left of the texture) of texture
    // drawn over the node-space rectangle (0, 0)-(texRect size), mapped by transform.
    // A rectangle reaching past the texture is split into one quad per tile (Repeat wrap) or
    // uses the edge texels (Clamp). flipX/flipY mirror the picture inside the rectangle.
    void drawTexturedRect(const Texture2D* texture, const Rect& texRect,
                          const AffineTransform& transform, const Color4B& color,
                          bool flipX = false, bool flipY = false);
    // Queues a solid rectangle (node space origin, size) mapped by transform.
    void drawSolidRect(const Rect& rect, const AffineTransform& transform, const Color4B& color);
    // Sends what is queued to the renderer.
    void flush();
    // What is drawn from now on shows only inside rect (design points), within any clip
    // pushed before; popClip restores the clip before the push. Pushes and pops pair up.
    void pushClip(const Rect& rect);
    void popClip();

    // Renderer calls made so far this frame.
    int getDrawCallCount() const { return drawCalls_; }

private:
    void pushQuad(TextureId texture, const Vec2 corners[4], float u0, float v0, float u1,
                  float v1, const Color4B& color);

    Renderer* renderer_;
    TextureId current_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;  // innermost last, each within the one before
    int drawCalls_ = 0;
};

}  // namespace engine

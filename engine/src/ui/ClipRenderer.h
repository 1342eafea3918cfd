#pragma once

#include <vector>

#include "backend/Backend.h"
#include "engine/Rect.h"

namespace engine {

// A renderer in front of another that cuts every triangle to a rectangle (design points)
// before passing it on, so a scrolling view shows nothing outside its frame on any backend.
// Everything but drawing goes straight to the target. Engine-internal.
class ClipRenderer : public Renderer {
public:
    ClipRenderer(Renderer* target, const Rect& clip) : target_(target), clip_(clip) {}
    ClipRenderer(const ClipRenderer&) = delete;
    ClipRenderer& operator=(const ClipRenderer&) = delete;

    void setDesignSize(float width, float height) override;
    int getWindowWidth() const override;
    int getWindowHeight() const override;
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    bool readPixels(PixelBuffer& out) override;
    void endFrame() override;
    TextureId createTexture(int width, int height, const uint8_t* rgba,
                            const TexParams& params) override;
    void updateTexture(TextureId texture, const uint8_t* rgba) override;
    void setTextureParams(TextureId texture, const TexParams& params) override;
    void destroyTexture(TextureId texture) override;

private:
    void clipTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    Renderer* target_;
    Rect clip_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine

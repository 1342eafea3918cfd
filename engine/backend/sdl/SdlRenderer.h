// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backend/Backend.h"
#include "backend/sdl/SdlRectFill.h"
#include "backend/sdl/SdlSoftwareGeometry.h"
#include "backend/sdl/SdlTextures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {
namespace sdl {

class SdlWindow;

// Draws the engine's triangles with SDL_RenderGeometry (per-vertex colour, so every
// transform, tint and opacity draws exactly) and stretches the design area over the window.
// The fast paths give the same pixels in less time: opaque textures drawn plainly are not
// blended (SdlTextures), and on the software renderer untextured rectangles of one colour are
// filled as rectangles (opaque ones by SDL, translucent ones by SdlRectFill).
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(std::shared_ptr<SdlWindow> window);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    void setDesignSize(float width, float height) override;
    int getWindowWidth() const override;
    int getWindowHeight() const override;

    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    // SDL_RenderSetClipRect on the clip's window pixels; an empty clip draws nothing.
    void setClipRect(const Rect* clip) override;
    bool readPixels(PixelBuffer& out) override;
    void endFrame() override;

    TextureId createTextureFrom(DecodedImage& image, const TexParams& params) override;
    TextureId createTexture(int width, int height, const uint8_t* rgba,
                            const TexParams& params) override;
    void updateTexture(TextureId texture, const uint8_t* rgba) override;
    void setTextureParams(TextureId texture, const TexParams& params) override;
    void destroyTexture(TextureId texture) override;

    // Sees every SDL_RenderGeometry call just before it is made, with exactly its arguments
    // (vertices in window pixels, indices as SDL gets them; null indices: vertices in
    // threes), so that a benchmark can replay a frame through SDL alone. Empty: none.
    using GeometryTap = std::function<void(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*,
                                           int vertexCount, const int* indices, int indexCount)>;
    void setGeometryTap(GeometryTap tap) { tap_ = std::move(tap); }
    // The same for the tiles SdlRectFill blits with SDL_RenderCopy.
    void setCopyTap(SdlRectFill::CopyTap tap) { copyTap_ = std::move(tap); }

    // Off: drawn as before the fast paths (every texture RGBA32 and blended, untextured
    // triangles as given), for tests and benchmarks comparing the two. Set it before the
    // textures are made.
    void setFastPaths(bool on);

private:
    std::shared_ptr<SdlWindow> window_;
    std::unique_ptr<SdlTextures> textures_;
    bool fastPaths_ = true;
    std::unique_ptr<SdlRectFill> rectFill_;  // only on SDL's software renderer
    std::vector<SDL_Vertex> scratch_;
    bool loggedGeometryError_ = false;
    bool clippedAway_ = false;  // the clip covers no pixel
    std::unique_ptr<SdlSoftwareGeometry> software_;  // only on SDL's software renderer
    GeometryTap tap_;
    SdlRectFill::CopyTap copyTap_;

    void drawUntexturedFast(int vertexCount, const int* indices, int indexCount);
    void submit(SDL_Texture* texture, int vertexCount, const int* indices, int indexCount);
};

}  // namespace sdl
}  // namespace engine

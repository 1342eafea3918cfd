// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <vector>

#include "backend/Backend.h"

namespace engine {
namespace null {

// Draws nothing; records what would have been drawn so tests and benchmarks can check it.
class NullRenderer : public Renderer {
public:
    struct FrameStats {
        int drawCalls = 0;
        int triangles = 0;
        int vertices = 0;
        std::map<TextureId, int> trianglesPerTexture;  // texture 0: untextured
        std::map<TextureId, int> callsPerTexture;
    };
    // One draw call of a frame: its vertices in the frame's vertex list and the clip it was
    // drawn under (none: clipped false).
    struct DrawRecord {
        int firstVertex = 0;
        int vertexCount = 0;
        bool clipped = false;
        Rect clip;
    };
    struct TextureInfo {
        int width = 0;
        int height = 0;
        TexParams params;
        std::vector<uint8_t> rgba;
    };

    NullRenderer(int windowWidth, int windowHeight);

    void setDesignSize(float width, float height) override;
    int getWindowWidth() const override { return windowWidth_; }
    int getWindowHeight() const override { return windowHeight_; }
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void setClipRect(const Rect* clip) override;
    // No pixels to read: returns false.
    bool readPixels(PixelBuffer& out) override;
    void endFrame() override;
    TextureId createTexture(int width, int height, const uint8_t* rgba,
                            const TexParams& params) override;
    // Keeps the decoded pixels themselves, without a copy.
    TextureId createTextureFrom(DecodedImage& image, const TexParams& params) override;
    void updateTexture(TextureId texture, const uint8_t* rgba) override;
    void setTextureParams(TextureId texture, const TexParams& params) override;
    void destroyTexture(TextureId texture) override;

    // Stats of the frame in progress (or the last one once it ended).
    const FrameStats& getCurrentFrame() const { return current_; }
    // Stats of the last completed frame.
    const FrameStats& getLastFrame() const { return last_; }
    int getFramesEnded() const { return framesEnded_; }
    // Every vertex of the last completed frame, in draw order (for checking positions).
    const std::vector<Vertex>& getLastFrameVertices() const { return lastVertices_; }
    // Every draw call of the last completed frame with its clip, in draw order (recorded
    // with the vertices).
    const std::vector<DrawRecord>& getLastFrameDraws() const { return lastDraws_; }
    // Textures alive now.
    const std::map<TextureId, TextureInfo>& getTextures() const { return textures_; }
    float getDesignWidth() const { return designWidth_; }
    float getDesignHeight() const { return designHeight_; }
    // Keep vertex copies (off by default in benchmarks would still be cheap; on by default).
    void setRecordVertices(bool record) { recordVertices_ = record; }

private:
    int windowWidth_;
    int windowHeight_;
    float designWidth_;
    float designHeight_;
    FrameStats current_;
    FrameStats last_;
    std::vector<Vertex> currentVertices_;
    std::vector<Vertex> lastVertices_;
    std::vector<DrawRecord> currentDraws_;
    std::vector<DrawRecord> lastDraws_;
    bool clipped_ = false;
    Rect clip_;
    bool recordVertices_ = true;
    int framesEnded_ = 0;
    TextureId nextId_ = 1;
    std::map<TextureId, TextureInfo> textures_;
};

}  // namespace null
}  // namespace engine

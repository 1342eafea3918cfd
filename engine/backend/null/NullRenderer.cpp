// SPDX-License-Identifier: MIT
#include "backend/null/NullRenderer.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace null {

// Keeps frames and textures in memory instead of drawing. beginFrame empties the working frame,
// drawTriangles adds to it under the clip last given to setClipRect, and endFrame makes it the
// last frame. Textures live apart from frames, in a map whose ids count up from 1 and are not
// reused after destroyTexture; 0 means creation failed.
NullRenderer::NullRenderer(int windowWidth, int windowHeight)
    : windowWidth_(windowWidth),
      windowHeight_(windowHeight),
      designWidth_(float(windowWidth)),
      designHeight_(float(windowHeight)) {}

void NullRenderer::setDesignSize(float width, float height) {
    designWidth_ = width;
    designHeight_ = height;
}

void NullRenderer::beginFrame(const Color4B&) {
    current_ = FrameStats();
    currentVertices_.clear();
    currentDraws_.clear();
    clipped_ = false;
}

void NullRenderer::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
    (void)indices;
    // Whole triangles only: 7 indices count as 2.
    int triangles = indexCount / 3;
    ++current_.drawCalls;
    current_.triangles += triangles;
    current_.vertices += vertexCount;
    current_.trianglesPerTexture[texture] += triangles;
    ++current_.callsPerTexture[texture];
    if (!recordVertices_) return;
    // Must come before the insert, while the list's size is still the index of this draw's first
    // vertex: after a draw of 4 vertices, the next record starts at 4.
    currentDraws_.push_back(DrawRecord{int(currentVertices_.size()), vertexCount, clipped_, clip_});
    currentVertices_.insert(currentVertices_.end(), vertices, vertices + vertexCount);
}

void NullRenderer::setClipRect(const Rect* clip) {
    clipped_ = clip != nullptr;
    clip_ = clip ? *clip : Rect();
}

bool NullRenderer::readPixels(PixelBuffer&) { return false; }

void NullRenderer::endFrame() {
    // Copied, not swapped, so getCurrentFrame still shows this frame until the next beginFrame.
    last_ = current_;
    // The swap avoids copying the vertices and keeps the older buffer's capacity for the next
    // frame; the clear then drops its stale contents.
    lastVertices_.swap(currentVertices_);
    currentVertices_.clear();
    lastDraws_.swap(currentDraws_);
    currentDraws_.clear();
    ++framesEnded_;
}

TextureId NullRenderer::createTexture(int width, int height, const uint8_t* rgba,
                                      const TexParams& params) {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    TextureInfo info;
    info.width = width;
    info.height = height;
    info.params = params;
    // Widened to size_t before multiplying, so large sides do not overflow int. At 4 bytes a
    // pixel, 2 x 3 reads 24 bytes from rgba.
    info.rgba.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    TextureId id = nextId_++;
    textures_[id] = std::move(info);
    return id;
}

TextureId NullRenderer::createTextureFrom(DecodedImage& image, const TexParams& params) {
    PixelBuffer pixels;
    // A negative side counts as 0, which makes bytes 0 and returns before toRgba is called.
    const size_t bytes = size_t(std::max(0, image.width())) * size_t(std::max(0, image.height())) * 4;
    if (bytes == 0 || !image.toRgba(pixels) || pixels.width != image.width() ||
        pixels.height != image.height() || pixels.rgba.size() < bytes) {
        return 0;
    }
    TextureInfo info;
    info.width = pixels.width;
    info.height = pixels.height;
    info.params = params;
    // Cuts surplus bytes off the end, because updateTexture takes the stored size as the number of
    // bytes to read from its caller.
    pixels.rgba.resize(bytes);
    info.rgba = std::move(pixels.rgba);
    TextureId id = nextId_++;
    textures_[id] = std::move(info);
    return id;
}

void NullRenderer::updateTexture(TextureId texture, const uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !rgba) return;
    it->second.rgba.assign(rgba, rgba + it->second.rgba.size());
}

void NullRenderer::setTextureParams(TextureId texture, const TexParams& params) {
    auto it = textures_.find(texture);
    if (it != textures_.end()) it->second.params = params;
}

void NullRenderer::destroyTexture(TextureId texture) { textures_.erase(texture); }

}  // namespace null
}  // namespace engine

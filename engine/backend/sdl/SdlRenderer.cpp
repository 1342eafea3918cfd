// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "backend/sdl/SdlSurfaceImage.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/Log.h"

namespace engine {
namespace sdl {
namespace {

float clampUnit(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// The software renderer's output format, when opaque textures can be kept in it: 32 bits
// without alpha (SDL_PIXELFORMAT_RGB888 on the dummy driver and most desktops).
uint32_t copyableWindowFormat(SDL_Window* window) {
    const uint32_t format = SDL_GetWindowPixelFormat(window);
    const bool usable = SDL_BITSPERPIXEL(format) == 24 && SDL_BYTESPERPIXEL(format) == 4 &&
                        !SDL_ISPIXELFORMAT_ALPHA(format);
    return usable ? format : 0;
}

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {
    bool pad = false;
    uint32_t windowFormat = 0;
    if (window_->isSoftware()) {
        software_ = std::make_unique<SdlSoftwareGeometry>();
        software_->probe(window_->renderer());
        pad = software_->padsTextures();
        windowFormat = copyableWindowFormat(window_->window());
    }
    textures_ = std::make_unique<SdlTextures>(window_->renderer(), windowFormat, pad);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setFastPaths(bool on) {
    fastPaths_ = on;
    textures_->setFastForms(on);
}

void SdlRenderer::setDesignSize(float width, float height) {
    window_->viewport().setDesignSize(width, height);
}

int SdlRenderer::getWindowWidth() const { return window_->viewport().outputWidth(); }

int SdlRenderer::getWindowHeight() const { return window_->viewport().outputHeight(); }

void SdlRenderer::beginFrame(const Color4B& clear) {
    SDL_Renderer* r = window_->renderer();
    setClipRect(nullptr);  // SDL_RenderClear would keep to a clip left from the last frame
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
}

void SdlRenderer::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || clippedAway_) return;
    const SdlTextures::Entry* entry = texture ? textures_->find(texture) : nullptr;
    if (texture && !entry) return;  // destroyed or never made: draw nothing
    const SdlViewport& view = window_->viewport();
    scratch_.resize(size_t(vertexCount));
    uint8_t common = 255;  // stays 255 when every vertex is white and opaque
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& out = scratch_[size_t(i)];
        view.designToOutput(v.x, v.y, out.position.x, out.position.y);
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        common &= v.r & v.g & v.b & v.a;
        // SDL refuses the whole call for a coordinate outside 0..1; rounding can get there.
        out.tex_coord = SDL_FPoint{clampUnit(v.u), clampUnit(v.v)};
    }
    if (entry) {
        textures_->prepareDraw(texture, common == 255);
        if (!entry->texture) return;
    }
    if (!entry && software_ && fastPaths_) {
        drawUntexturedFast(vertexCount, indices, indexCount);
        return;
    }
    if (entry && software_) {
        const std::vector<int>& ordered = software_->prepare(
            scratch_.data(), vertexCount, indices, indexCount, entry->width, entry->height);
        indices = ordered.data();
        indexCount = int(ordered.size());
    }
    submit(entry ? entry->texture : nullptr, vertexCount, indices, indices ? indexCount : 0);
}

// The triangles in order, translucent one-colour rectangles filled where they stood.
void SdlRenderer::drawUntexturedFast(int vertexCount, const int* indices, int indexCount) {
    const std::vector<int>& ordered =
        software_->orderRectangles(scratch_.data(), vertexCount, indices, indexCount);
    // The triangles from index `from` up to `to`, if there are any.
    auto run = [&](size_t from, size_t to) {
        if (to > from) submit(nullptr, vertexCount, ordered.data() + from, int(to - from));
    };
    size_t from = 0;
    for (const SdlSoftwareGeometry::Fill& f : software_->fills()) {
        run(from, f.at);
        from = f.at;
        if (!rectFill_) rectFill_ = std::make_unique<SdlRectFill>(window_->renderer());
        if (!rectFill_->fill(f.x0, f.y0, f.x1, f.y1, f.r, f.g, f.b, f.a, copyTap_)) {
            submit(nullptr, vertexCount, f.triangles, 6);
        }
    }
    run(from, ordered.size());
}

void SdlRenderer::submit(SDL_Texture* texture, int vertexCount, const int* indices,
                         int indexCount) {
    SDL_Renderer* sdl = window_->renderer();
    if (tap_) tap_(sdl, texture, scratch_.data(), vertexCount, indices, indexCount);
    const bool failed =
        SDL_RenderGeometry(sdl, texture, scratch_.data(), vertexCount, indices, indexCount) != 0;
    if (failed && !loggedGeometryError_) {
        loggedGeometryError_ = true;  // once: a bad frame would otherwise flood the log
        Log::warning("SDL_RenderGeometry failed: %s", SDL_GetError());
    }
}

// The clip's edges go to the nearest pixel border, so a pixel is kept when its centre lies
// inside, as the rasteriser decides for a triangle's edge.
void SdlRenderer::setClipRect(const Rect* clip) {
    clippedAway_ = false;
    if (!clip) {
        SDL_RenderSetClipRect(window_->renderer(), nullptr);
        return;
    }
    const SdlViewport& view = window_->viewport();
    float x0, y0, x1, y1;  // y down from here
    view.designToOutput(clip->getMinX(), clip->getMaxY(), x0, y0);
    view.designToOutput(clip->getMaxX(), clip->getMinY(), x1, y1);
    const SDL_Rect pixels{int(std::lround(x0)), int(std::lround(y0)),
                          int(std::lround(x1)) - int(std::lround(x0)),
                          int(std::lround(y1)) - int(std::lround(y0))};
    // Nothing to draw into; SDL itself may read an empty rectangle as no clip at all.
    clippedAway_ = pixels.w <= 0 || pixels.h <= 0;
    if (!clippedAway_) SDL_RenderSetClipRect(window_->renderer(), &pixels);
}

bool SdlRenderer::readPixels(PixelBuffer& out) {
    const SdlViewport& view = window_->viewport();
    out.width = view.outputWidth();
    out.height = view.outputHeight();
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    if (SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             out.rgba.data(), out.width * 4) != 0) {
        out = PixelBuffer();
        return false;
    }
    return true;
}

void SdlRenderer::endFrame() { SDL_RenderPresent(window_->renderer()); }

// SDL_image's surfaces go into the texture as they are where SdlTextures can take them.
TextureId SdlRenderer::createTextureFrom(DecodedImage& image, const TexParams& params) {
    if (auto* decoded = dynamic_cast<SdlSurfaceImage*>(&image)) {
        bool handled = false;
        const TextureId id = textures_->createFromSurface(decoded->surface(), params, handled);
        if (handled) return id;
    }
    return Renderer::createTextureFrom(image, params);
}

TextureId SdlRenderer::createTexture(int width, int height, const uint8_t* rgba,
                                     const TexParams& params) {
    return textures_->create(width, height, rgba, params);
}

void SdlRenderer::updateTexture(TextureId texture, const uint8_t* rgba) {
    textures_->update(texture, rgba);
}

void SdlRenderer::setTextureParams(TextureId texture, const TexParams& params) {
    textures_->setParams(texture, params);
}

void SdlRenderer::destroyTexture(TextureId texture) { textures_->destroy(texture); }

}  // namespace sdl
}  // namespace engine

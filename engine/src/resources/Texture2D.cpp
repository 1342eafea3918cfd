// SPDX-License-Identifier: MIT
#include "engine/Texture2D.h"

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Keeps one renderer texture and its size, made either at once from pixels or later from encoded
// bytes. In the deferred case residentId decodes and uploads on demand, and releaseIfUndrawn frees
// the texture again while the encoded bytes stay for the next draw. An id of 0 means no texture.
// backendGeneration_ records which backend made the id, and rendererFor gives no renderer once
// that backend or the director is gone, so an old id is not freed or changed in a newer one.
Renderer* rendererFor(unsigned long generation) {
    Director* director = Director::getInstanceIfCreated();
    if (!director || director->getBackendGeneration() != generation) return nullptr;
    return director->getBackend()->renderer.get();
}
}  // namespace

Texture2D::~Texture2D() { releaseId(); }

void Texture2D::releaseId() {
    if (id_ == 0) return;
    // A texture outliving its backend (director reset) has nothing left to free.
    if (Renderer* renderer = rendererFor(backendGeneration_)) renderer->destroyTexture(id_);
    // Makes a second release do nothing, which matters because the init methods and the destructor
    // all call this.
    id_ = 0;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->isEmpty()) return false;
    if (image->getPixelFormat() == PixelFormat::RGBA8888) {
        return initWithRGBA(image->getData(), image->getWidth(), image->getHeight());
    }
    // The converted copy must live until initWithRGBA returns, as only a pointer to its data is
    // passed on.
    std::vector<uint8_t> rgba = image->toRGBA8888();
    return initWithRGBA(rgba.data(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithDecoded(DecodedImage& image) {
    // The old texture goes before the new image is checked, so a failed init leaves an empty
    // texture, not the earlier picture.
    releaseId();
    // Without encoded bytes the texture could not be made again, and releaseIfUndrawn therefore
    // leaves it alone.
    encoded_.clear();
    width_ = height_ = 0;
    Director* director = Director::getInstance();
    Renderer* renderer = director->getBackend()->renderer.get();
    const int width = image.width(), height = image.height();
    if (!renderer || width <= 0 || height <= 0) return false;
    id_ = renderer->createTextureFrom(image, params_);
    if (id_ == 0) return false;
    backendGeneration_ = director->getBackendGeneration();
    width_ = width;
    height_ = height;
    return true;
}

bool Texture2D::initWithRGBA(const uint8_t* rgba, int width, int height) {
    releaseId();
    encoded_.clear();
    width_ = height_ = 0;
    if (!upload(rgba, width, height)) return false;
    width_ = width;
    height_ = height;
    return true;
}

// Sets the id and its generation but not the size: initWithRGBA stores that afterwards, while
// residentId already has it from initDeferred.
bool Texture2D::upload(const uint8_t* rgba, int width, int height) const {
    if (!rgba || width <= 0 || height <= 0) return false;
    Director* director = Director::getInstance();
    Renderer* renderer = director->getBackend()->renderer.get();
    if (!renderer) return false;
    id_ = renderer->createTexture(width, height, rgba, params_);
    if (id_ == 0) return false;
    backendGeneration_ = director->getBackendGeneration();
    return true;
}

bool Texture2D::initDeferred(std::vector<uint8_t> encoded, int width, int height,
                             std::string name) {
    releaseId();
    encoded_.clear();
    width_ = height_ = 0;
    if (encoded.empty() || width <= 0 || height <= 0) return false;
    encoded_ = std::move(encoded);
    name_ = std::move(name);
    width_ = width;
    height_ = height;
    // New bytes get a fresh try even if the previous ones failed to decode.
    undecodable_ = false;
    return true;
}

// The pixels live only as long as the upload needs them. A file that passed its check at
// load but does not decode (or decodes to another size) draws nothing, with one warning.
TextureId Texture2D::residentId() const {
    Director* director = Director::getInstanceIfCreated();
    // Stamped before the early return, so a texture that is already resident also counts as drawn
    // in this frame.
    if (director) drawnFrame_ = director->getTotalFrames();
    if (id_ != 0 || undecodable_ || !director) return id_;
    ImageDecoder* decoder = director->getBackend()->imageDecoder.get();
    PixelBuffer pixels;
    std::string why;
    // Each failing branch ends with why set for the warning below; the empty one relies on
    // decodeMemory, which was handed why.
    if (!decoder) {
        why = "no image decoder";
    } else if (!decoder->decodeMemory(encoded_.data(), encoded_.size(), pixels, why)) {
    } else if (pixels.width != width_ || pixels.height != height_) {
        why = "its size changed";
    } else if (upload(pixels.rgba.data(), width_, height_)) {
        return id_;
    } else {
        why = "no texture made";
    }
    // Stops the decode from being repeated, and the warning from being logged, at every draw. Only
    // initDeferred lifts it.
    undecodable_ = true;
    Log::warning("cannot decode image %s: %s", name_.c_str(), why.c_str());
    return 0;
}

bool Texture2D::releaseIfUndrawn(unsigned long frame) {
    // Refuses when there are no bytes to rebuild from, when nothing is resident, or when the
    // texture was drawn in the given frame.
    if (encoded_.empty() || id_ == 0 || drawnFrame_ == frame) return false;
    releaseId();
    return true;
}

void Texture2D::setTexParameters(const TexParams& params) {
    if (params == params_) return;
    params_ = params;
    // With no texture yet the parameters are only stored; upload passes them on when it creates
    // one.
    if (id_ == 0) return;
    if (Renderer* renderer = rendererFor(backendGeneration_)) renderer->setTextureParams(id_, params_);
}

void Texture2D::setAntiAliasTexParameters() {
    // Starting from a copy changes the two filters alone and lets setTexParameters compare against
    // the old values.
    TexParams p = params_;
    p.minFilter = p.magFilter = TextureFilter::Linear;
    setTexParameters(p);
}

void Texture2D::setAliasTexParameters() {
    TexParams p = params_;
    p.minFilter = p.magFilter = TextureFilter::Nearest;
    setTexParameters(p);
}

}  // namespace engine

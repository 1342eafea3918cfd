// SPDX-License-Identifier: MIT
#include "engine/Texture2D.h"

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/Image.h"

namespace engine {

namespace {
// Owns one texture in the backend's renderer and keeps its size and sampling parameters. An id of
// 0 means there is no texture. Each id is stored with the generation of the backend that made it,
// and later calls look the renderer up through that generation: after the director has been reset
// or is gone, they get null and leave the id alone. The init methods all end in initWithRGBA,
// which replaces any earlier texture.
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
    // Clearing the id makes a second release, such as the destructor's, do nothing.
    id_ = 0;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->isEmpty()) return false;
    if (image->getPixelFormat() == PixelFormat::RGBA8888) {
        // Pixels already in the right format are handed over directly; others are first converted
        // into a temporary buffer.
        return initWithRGBA(image->getData(), image->getWidth(), image->getHeight());
    }
    std::vector<uint8_t> rgba = image->toRGBA8888();
    return initWithRGBA(rgba.data(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithRGBA(const uint8_t* rgba, int width, int height) {
    // The old texture goes first, so a failed call leaves the object empty rather than with its
    // former content.
    releaseId();
    width_ = height_ = 0;
    if (!rgba || width <= 0 || height <= 0) return false;
    Director* director = Director::getInstance();
    Renderer* renderer = director->getBackend()->renderer.get();
    if (!renderer) return false;
    id_ = renderer->createTexture(width, height, rgba, params_);
    if (id_ == 0) return false;
    // Stored together with the id; with an older value releaseId would not free the texture.
    backendGeneration_ = director->getBackendGeneration();
    width_ = width;
    height_ = height;
    return true;
}

void Texture2D::setTexParameters(const TexParams& params) {
    if (params == params_) return;
    // Kept even without a texture: initWithRGBA passes params_ on when it creates one.
    params_ = params;
    if (id_ == 0) return;
    if (Renderer* renderer = rendererFor(backendGeneration_)) renderer->setTextureParams(id_, params_);
}

void Texture2D::setAntiAliasTexParameters() {
    // Starting from the current parameters leaves everything but the two filters as it was.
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

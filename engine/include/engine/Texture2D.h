// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Size.h"
#include "engine/Ref.h"
#include "engine/TexParams.h"
#include "engine/Vertex.h"

namespace engine {

class DecodedImage;
class Image;
class TextureCache;

// An image uploaded to the backend's renderer. One texture pixel is one point. An empty
// texture (missing file) has size 0 x 0 and id 0: sprites made from it draw nothing.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // Uploads image (converted to RGBA8888). Returns false and stays empty for an empty image.
    bool initWithImage(Image* image);
    // Uploads width * height RGBA8888 pixels (row 0 at the top).
    bool initWithRGBA(const uint8_t* rgba, int width, int height);
    // Keeps a PNG or JPEG file's bytes (width x height, already checked) in place of its
    // pixels: the texture is decoded and uploaded when it is first drawn, and goes back to
    // its bytes after a frame in which nothing drew it (releaseIfUndrawn). For pictures shown
    // only at one moment. name is the file, for the warning should decoding fail.
    bool initDeferred(std::vector<uint8_t> encoded, int width, int height, std::string name);
    bool isDeferred() const { return !encoded_.empty(); }
    // A deferred texture's pixels are in the renderer (drawn this frame or the one before).
    bool isResident() const { return id_ != 0; }
    // Frees a deferred texture's pixels when nothing drew it in frame; true when it did.
    bool releaseIfUndrawn(unsigned long frame);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points (equal to the size in pixels).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    bool isEmpty() const { return id_ == 0 && encoded_.empty(); }
    // The renderer's handle; 0 while empty. For drawing: a deferred texture is decoded and
    // uploaded here, and counts as drawn in this frame.
    TextureId getId() const { return encoded_.empty() ? id_ : residentId(); }

    // Changes filtering and wrapping; takes effect on the next frame.
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params_; }
    // Shortcuts for the filters only.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

private:
    friend class TextureCache;
    // Uploads a decoder's image as the renderer takes it (no RGBA copy on the way where the
    // backend allows); the image may be used up.
    bool initWithDecoded(DecodedImage& image);
    void releaseId();
    TextureId residentId() const;
    bool upload(const uint8_t* rgba, int width, int height) const;

    mutable TextureId id_ = 0;
    std::vector<uint8_t> encoded_;  // a deferred texture's file, else empty
    std::string name_;
    mutable unsigned long drawnFrame_ = 0;
    mutable bool undecodable_ = false;  // warned once, drawn as nothing
    mutable unsigned long backendGeneration_ = 0;
    int width_ = 0;
    int height_ = 0;
    TexParams params_;
};

}  // namespace engine

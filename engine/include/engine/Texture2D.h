// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Size.h"
#include "engine/Ref.h"
#include "engine/TexParams.h"
#include "engine/Vertex.h"

namespace engine {

class Image;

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

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points (equal to the size in pixels).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    bool isEmpty() const { return id_ == 0; }
    // The renderer's handle; 0 while empty.
    TextureId getId() const { return id_; }

    // Changes filtering and wrapping; takes effect on the next frame.
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params_; }
    // Shortcuts for the filters only.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

private:
    void releaseId();

    TextureId id_ = 0;
    unsigned long backendGeneration_ = 0;
    int width_ = 0;
    int height_ = 0;
    TexParams params_;
};

}  // namespace engine

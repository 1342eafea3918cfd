// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Color4B.h"
#include "engine/Image.h"
#include "engine/IndexedImage.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace vandrell {

// A tower's collision image kept in the least memory that still gives every pixel exactly the
// colour the decoded image gives it (TowerCollision::pixelColor, in whatever pixel format it
// was decoded): each distinct colour once, and each pixel as an index into them in as few
// bits as their number needs (none for a single colour, else 1, 2, 4 or 8). The towers' images
// have two colours: one bit a pixel instead of four bytes. Where that would not be smaller
// (more than 256 colours, or many colours in a one-byte format) the decoded image is kept.
class CollisionImage : public engine::Ref {
public:
    // From a decoded image; an empty or null one gives an empty collision image. Autoreleased.
    static CollisionImage* create(const engine::Image* image);
    // From a palette image, the same as from its RGBA image without expanding it first.
    static CollisionImage* createIndexed(const engine::IndexedImage* image);
    // Replaces everything with image's pixels (a null or empty image: empty). Returns false
    // for an empty result.
    bool initWithImage(const engine::Image* image);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // Pixel (column, row from the top); the caller keeps them inside the image.
    engine::Color4B colorOfPixel(size_t column, size_t row) const;
    // Bits per pixel of the indices (0 to 8; 32 for a kept image).
    int getBitsPerPixel() const { return bits_; }
    // Bytes the pixels take: indices and colours, or the kept image's data.
    size_t getByteSize() const;

private:
    CollisionImage() = default;
    void build(const engine::Image& image);
    void build(const engine::IndexedImage& image);
    bool packIndices(const uint8_t* indexOf, size_t keptBytes);
    bool indexColors(const engine::Image& image, uint8_t* indexOf);
    bool indexColor(const engine::Color4B& c, std::map<uint32_t, uint8_t>& known, uint8_t& index);
    void keep(const engine::Image& image);

    int width_ = 0;
    int height_ = 0;
    int bits_ = 0;
    std::vector<engine::Color4B> palette_;
    std::vector<uint8_t> indices_;  // row after row, pixel i at bit i * bits_ (low bits first)
    engine::RefPtr<engine::Image> kept_;
};

}  // namespace vandrell

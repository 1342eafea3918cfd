// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/Ref.h"

namespace engine {

// An 8-bit palette file as decoded: each pixel an index into its colours (the colour key's
// clear), a quarter of the memory of its RGBA image, for readers that want only the colours
// (Image::getPixelColor would give each pixel the very same). Row 0 is the top row.
class IndexedImage : public Ref {
public:
    IndexedImage() = default;

    // Decodes the files named as Image::loadFiles does, several at once where the backend's
    // decoder allows it, and hands each to take(i, image) on the calling thread in the order
    // of names. An image is empty when its file is missing, does not decode or is not an
    // 8-bit palette image: nothing is logged, the caller decodes such a file as an Image.
    static void loadFiles(const std::vector<std::string>& names,
                          const std::function<void(size_t, IndexedImage&)>& take);

    // width * height indices (row after row) into colors, which is filled up to 256 with
    // clear black. False (image left empty) for a size the indices do not match.
    bool initWithIndices(int width, int height, std::vector<Color4B> colors,
                         std::vector<uint8_t> indices);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return indices_.empty(); }
    // 256 colours; the indices only use those the file's palette has.
    const std::vector<Color4B>& getColors() const { return colors_; }
    // width * height indices, row after row.
    const uint8_t* getIndices() const { return indices_.data(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color4B> colors_;
    std::vector<uint8_t> indices_;
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/PixelFormat.h"
#include "engine/Ref.h"

namespace engine {

class ImageDecoder;

// A picture decoded into memory, with per-pixel access (as opposed to a Texture2D, which
// lives in the renderer). Row 0 is the TOP row; rows are tightly packed.
class Image : public Ref {
public:
    Image() = default;

    // New empty image, autoreleased.
    static Image* create();

    // Decodes a PNG or JPEG file into RGBA8888. The name is resolved through FileUtils (a full
    // path is used as is). On failure logs one warning naming the file, leaves the image empty
    // and returns false. Reuses the image's memory: one image can load file after file.
    bool initWithImageFile(const std::string& path);
    // Decodes the files named as initWithImageFile would, several at once where the backend's
    // decoder allows it (see OrderedJobs), and hands each image to take(i, image) on the
    // calling thread, in the order of names, with its warnings logged just before; an image
    // that failed is empty. take may retain the image; otherwise it is freed after the call.
    // A few decoded images at most wait for take at any time.
    static void loadFiles(const std::vector<std::string>& names,
                          const std::function<void(size_t, Image&)>& take);
    // Copies width * height pixels of `format` from data (dataLen must be at least
    // width * height * bytesPerPixel(format)). Returns false (image left empty) otherwise.
    bool initWithRawData(const uint8_t* data, size_t dataLen, int width, int height,
                         PixelFormat format);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    PixelFormat getPixelFormat() const { return format_; }
    // Raw pixel bytes, row-major from the top row; null when empty.
    const uint8_t* getData() const { return data_.empty() ? nullptr : data_.data(); }
    size_t getDataLen() const { return data_.size(); }
    bool isEmpty() const { return data_.empty(); }
    // True when the format carries an alpha channel.
    bool hasAlpha() const;

    // Pixel (column x, row y from the top) as RGBA; (0, 0, 0, 0) outside the image.
    Color4B getPixelColor(int x, int y) const;
    // The whole image converted to RGBA8888 bytes (empty when the image is empty).
    std::vector<uint8_t> toRGBA8888() const;

private:
    // Decodes the file at full (empty: not found) without logging; on failure sets why and
    // leaves the image empty. Touches only this image and the decoder (null: none).
    bool decodeResolved(ImageDecoder* decoder, const std::string& full, std::string& why);
    static void warnFailed(const std::string& name, const std::string& full,
                           const std::string& why);

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::None;
    std::vector<uint8_t> data_;
};

}  // namespace engine

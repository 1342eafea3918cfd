// SPDX-License-Identifier: MIT
#include "engine/IndexedImage.h"

#include <utility>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "src/base/OrderedJobs.h"

namespace engine {

// Holds an image as one palette index per pixel plus a table of 256 colors, and loads many such
// images in one call. loadFiles resolves the names first, then has OrderedJobs decode each file
// into its own slot and pass the image on to take. A file that cannot be found or decoded still
// reaches take, as an image without pixels.
bool IndexedImage::initWithIndices(int width, int height, std::vector<Color4B> colors,
                                   std::vector<uint8_t> indices) {
    width_ = height_ = 0;
    colors_.clear();
    indices_.clear();
    if (width <= 0 || height <= 0 || indices.size() != size_t(width) * size_t(height)) {
        return false;
    }
    width_ = width;
    height_ = height;
    colors_ = std::move(colors);
    // A full table makes any index byte from 0 to 255 valid: missing colors become transparent,
    // and those past 256 are dropped.
    colors_.resize(256, Color4B(0, 0, 0, 0));
    indices_ = std::move(indices);
    return true;
}

void IndexedImage::loadFiles(const std::vector<std::string>& names,
                             const std::function<void(size_t, IndexedImage&)>& take) {
    std::vector<std::string> full(names.size());
    // Done before the jobs start because fullPathForFilename writes to its cache without a lock.
    for (size_t i = 0; i < names.size(); ++i) {
        full[i] = FileUtils::getInstance()->fullPathForFilename(names[i]);
    }
    std::vector<RefPtr<IndexedImage>> images(names.size());
    ImageDecoder* decoder = Director::getInstance()->getBackend()->imageDecoder.get();
    const unsigned helpers =
        decoder && decoder->decodesConcurrently() ? OrderedJobs::helpersForMachine() : 0;
    OrderedJobs::run(
        names.size(), helpers + 1, helpers,
        [&](size_t i) {
            RefPtr<IndexedImage> image = adopt(new IndexedImage());
            IndexedPixels pixels;
            std::string why;
            if (decoder && !full[i].empty() && decoder->decodeFileIndexed(full[i], pixels, why)) {
                image->initWithIndices(pixels.width, pixels.height, std::move(pixels.colors),
                                       std::move(pixels.indices));
            }
            images[i] = std::move(image);
        },
        [&](size_t i) {
            // Moving the image out of its slot lets it go after take, unless take keeps a
            // reference.
            RefPtr<IndexedImage> image = std::move(images[i]);
            take(i, *image);
        });
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#include "engine/IndexedImage.h"

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "src/base/OrderedJobs.h"

namespace engine {

void IndexedImage::loadFiles(const std::vector<std::string>& names,
                             const std::function<void(size_t, IndexedImage&)>& take) {
    std::vector<std::string> full(names.size());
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
            if (decoder && !full[i].empty() && decoder->decodeFileIndexed(full[i], pixels, why) &&
                pixels.width > 0 && pixels.height > 0 &&
                pixels.indices.size() == size_t(pixels.width) * size_t(pixels.height)) {
                image->width_ = pixels.width;
                image->height_ = pixels.height;
                image->colors_ = std::move(pixels.colors);
                image->colors_.resize(256, Color4B(0, 0, 0, 0));
                image->indices_ = std::move(pixels.indices);
            }
            images[i] = std::move(image);
        },
        [&](size_t i) {
            RefPtr<IndexedImage> image = std::move(images[i]);
            take(i, *image);
        });
}

}  // namespace engine

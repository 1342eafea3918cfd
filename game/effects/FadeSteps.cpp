// SPDX-License-Identifier: MIT
#include "effects/FadeSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace vandrell {

namespace {

// Ordered-dither thresholds: the first n cells of a 4 x 4 block, for any n, spread evenly.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The alpha of every pixel at one strength. The colours never change, so only the alphas are
// rewritten from step to step, and a soft step looks its 256 answers up in a table.
void fadeAlphas(const std::vector<uint8_t>& rgba, std::vector<uint8_t>& faded, int w, int h,
                float strength, FadeSteps::Kind kind) {
    uint8_t scaled[256];
    for (int a = 0; a < 256; ++a) scaled[a] = uint8_t(std::lround(float(a) * strength));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4 + 3;
            if (kind == FadeSteps::Kind::Alpha) {
                faded[i] = scaled[rgba[i]];
            } else {
                faded[i] = float(kBayer[y % 4][x % 4]) < strength * 16.0f ? rgba[i] : 0;
            }
        }
    }
}

}  // namespace

FadeSteps::FadeSteps(const std::string& imageFile, Kind kind) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(imageFile);
    if (path.empty()) return;
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();  // the RefPtr holds the one reference
    if (!image->initWithImageFile(path)) return;
    const std::vector<uint8_t> rgba = image->toRGBA8888();
    const int w = image->getWidth(), h = image->getHeight();
    if (rgba.size() != size_t(w) * size_t(h) * 4) return;
    std::vector<uint8_t> faded(rgba);
    for (int step = 1; step <= kSteps; ++step) {
        fadeAlphas(rgba, faded, w, h, float(step) / float(kSteps), kind);
        engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
        texture->release();
        if (!texture->initWithRGBA(faded.data(), w, h)) {
            steps_.clear();
            return;
        }
        steps_.push_back(texture);
    }
}

engine::Texture2D* FadeSteps::at(float strength) const {
    if (steps_.empty()) return nullptr;
    // Rounds to the nearest step: 0.3 * 8 = 2.4 gives step 2, at index 1. Strengths below 0.0625
    // round to step 0, which is nothing to draw.
    const int step = int(std::lround(std::clamp(strength, 0.0f, 1.0f) * float(kSteps)));
    return step <= 0 ? nullptr : steps_[size_t(step - 1)].get();
}

}  // namespace vandrell

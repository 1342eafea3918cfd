// SPDX-License-Identifier: MIT
#include "SdlViewport.h"

namespace engine {
namespace sdl {

// A zero, negative or NaN side leaves both old values in place, so designToOutput never divides by
// zero.
void SdlViewport::setDesignSize(float width, float height) {
    if (width > 0 && height > 0) {
        designWidth_ = width;
        designHeight_ = height;
    }
}

void SdlViewport::setOutputSize(int width, int height) {
    if (width > 0 && height > 0) {
        outputWidth_ = width;
        outputHeight_ = height;
    }
}

// Sizes of 0 are ignored because windowToDesign divides by them.
void SdlViewport::setWindowSize(int width, int height) {
    if (width > 0 && height > 0) {
        windowWidth_ = width;
        windowHeight_ = height;
    }
}

void SdlViewport::designToOutput(float x, float y, float& outX, float& outY) const {
    outX = x * (outputWidth_ / designWidth_);
    // Flipped in design points, then scaled: with heights 640 and 1280, y = 480 gives 160 * 2 =
    // 320.
    outY = (designHeight_ - y) * (outputHeight_ / designHeight_);
}

void SdlViewport::windowToDesign(float x, float y, float& designX, float& designY) const {
    // Mouse events use window units, so the output size would be wrong on high-DPI.
    normalizedToDesign(x / windowWidth_, y / windowHeight_, designX, designY);
}

void SdlViewport::normalizedToDesign(float x, float y, float& designX, float& designY) const {
    designX = x * designWidth_;
    // The top edge, y = 0, maps to the full design height.
    designY = (1.0f - y) * designHeight_;
}

}  // namespace sdl
}  // namespace engine

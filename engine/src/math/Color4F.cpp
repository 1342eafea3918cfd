// SPDX-License-Identifier: MIT
#include "engine/Color4F.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Turns float colour channels into bytes by clamping to 0..1, scaling by 255 and rounding to
// nearest: 0.5 gives 128 and 1.5 gives 255.
uint8_t toByte(float channel) {
    float clamped = std::min(1.0f, std::max(0.0f, channel));
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}
}  // namespace

Color4B Color4F::toColor4B() const {
    return Color4B(toByte(r), toByte(g), toByte(b), toByte(a));
}

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include "backend/sdl/SdlFontRasteriser.h"

namespace engine {
namespace null {

// Text is laid out and rasterised for real (label sizes and pixels must be right in tests):
// SDL_ttf needs no display, so the null backend shares the SDL rasteriser.
class NullFontRasteriser : public sdl::SdlFontRasteriser {};

}  // namespace null
}  // namespace engine

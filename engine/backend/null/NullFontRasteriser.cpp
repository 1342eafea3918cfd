/*
 * Fails both rendering and measuring text, but first empties the bitmap or zeroes the sizes, so no
 * stale values remain.
 */
#include "backend/null/NullFontRasteriser.h"

namespace engine {
namespace null {

bool NullFontRasteriser::renderText(const FontRequest&, const std::string&, PixelBuffer& out) {
    out = PixelBuffer();
    return false;
}

bool NullFontRasteriser::measureText(const FontRequest&, const std::string&, int& width,
                                     int& height) {
    width = height = 0;
    return false;
}

}  // namespace null
}  // namespace engine

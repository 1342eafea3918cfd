#pragma once

#include "backend/Backend.h"

namespace engine {
namespace null {

// Placeholder until labels exist: renders nothing.
class NullFontRasteriser : public FontRasteriser {
public:
    bool renderText(const FontRequest& font, const std::string& utf8, PixelBuffer& out) override;
    bool measureText(const FontRequest& font, const std::string& utf8, int& width,
                     int& height) override;
};

}  // namespace null
}  // namespace engine

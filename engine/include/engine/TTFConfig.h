// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// A TrueType/OpenType font at a size: what a label is drawn with.
struct TTFConfig {
    std::string fontFilePath;  // resolved through FileUtils' search paths
    float fontSize = 12.0f;    // points
    int outlineSize = 0;       // outline width in points; 0 for none

    TTFConfig() = default;
    TTFConfig(const std::string& file, float size, int outline = 0)
        : fontFilePath(file), fontSize(size), outlineSize(outline) {}
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace engine {

// A texture known to the backend's renderer; 0 means "no texture" (solid colour).
using TextureId = uint32_t;

// One vertex handed to the renderer: position in design points (y up), texture coordinates
// in 0..1 (v = 0 is the top row of the texture), colour that multiplies the texel (straight
// alpha).
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

}  // namespace engine

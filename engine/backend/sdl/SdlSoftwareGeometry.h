// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {
namespace sdl {

// Works around two shortcuts of SDL 2's software renderer (the headless screenshot path and
// the fallback without a GPU) that draw textured triangles wrongly:
// - two triangles forming an axis-aligned rectangle are blitted as a rectangle that reads the
//   texture unturned, even when the texture coordinates turn it by 90 degrees (a sprite at
//   rotation 90 came out mirrored and stretched);
// - other triangles sample texel floor(u * (w - 1)), so the last column and row only show at
//   the very edge and a 2-texel texture shows one colour.
// Rectangles whose texture coordinates run along their sides keep the fast, exact blit (SDL
// blits a pair only when the triangles share the top-left to bottom-right diagonal, so such
// pairs are reordered that way); every other textured triangle is kept off the blit. Where
// the filler scales by (w - 1), textures get one more column and row (copies of the last)
// so that floor(u * w) is read, and blitted rectangles are told the padded size.
class SdlSoftwareGeometry {
public:
    // Draws a probe to learn whether the renderer samples with the (w - 1) scale. Call before
    // the first frame (it draws into the back buffer, which the frame then clears).
    void probe(SDL_Renderer* renderer);

    // True when textures must be created with padded() pixels, (w + 1) x (h + 1).
    bool padsTextures() const { return scalesTexels_; }
    // w x h RGBA pixels with the last column and row repeated once.
    static std::vector<uint8_t> padded(const uint8_t* rgba, int w, int h);

    // Adjusts vertices in place before SDL_RenderGeometry with a texture of texW x texH (its
    // size before padding) and returns the indices to draw with (null indices: vertices in
    // threes). The result lives until the next call.
    const std::vector<int>& prepare(SDL_Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, int texW, int texH);


private:
    bool scalesTexels_ = false;
    std::vector<char> mark_;  // per vertex: 1 goes through the triangle filler, 2 is blitted
    std::vector<int> indices_;
};

}  // namespace sdl
}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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

    // True when textures must be made (w + 1) x (h + 1), the last column and row repeated.
    bool padsTextures() const { return scalesTexels_; }

    // Adjusts vertices in place before SDL_RenderGeometry with a texture of texW x texH (its
    // size before padding) and returns the indices to draw with (null indices: vertices in
    // threes). The result lives until the next call.
    const std::vector<int>& prepare(SDL_Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, int texW, int texH);
    // Untextured triangles: pairs forming an axis-aligned rectangle of one opaque colour are
    // put in the order SDL fills as a rectangle (the top-left to bottom-right diagonal
    // shared), far faster than two triangles; the rest stay as they are. A translucent one
    // cannot go that way (SDL's rectangle blend rounds differently: one level off in about a
    // third of the pixels under a dimming): it is taken out of the triangles and listed in
    // fills() for SdlRectFill. Same result lifetime as prepare.
    const std::vector<int>& orderRectangles(const SDL_Vertex* vertices, int vertexCount,
                                            const int* indices, int indexCount);
    // A translucent rectangle of one colour: the window pixels [x0, x1) x [y0, y1) (the
    // corners cut to whole pixels, as the triangle filler does), to be drawn after the first
    // `at` indices orderRectangles returned.
    struct Fill {
        size_t at = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        uint8_t r = 0, g = 0, b = 0, a = 0;
        int triangles[6] = {};  // its two triangles as given, should the fill fail
    };
    const std::vector<Fill>& fills() const { return fills_; }


private:
    bool scalesTexels_ = false;
    std::vector<char> mark_;  // per vertex: 1 goes through the triangle filler, 2 is blitted
    std::vector<int> indices_;
    std::vector<Fill> fills_;
};

}  // namespace sdl
}  // namespace engine

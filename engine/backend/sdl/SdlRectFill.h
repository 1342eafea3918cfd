// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
namespace sdl {

// Translucent rectangles of one colour on SDL's software renderer (a popup's dimming), with
// the very pixels its triangle filler gives them and at a fraction of the cost. The filler
// paints each triangle into a new ARGB surface the size of the triangle's bounds and blends
// that over the window; here a small ARGB tile of the colour is blended, unscaled, over the
// same pixels by the same blit, tile after tile. The pixels are those whose centres the
// triangles cover: [x0, x1) x [y0, y1) of the window coordinates cut to whole pixels.
class SdlRectFill {
public:
    // Sees every tile drawn (texture, source and window rectangles), for a benchmark's replay.
    using CopyTap = std::function<void(SDL_Renderer*, SDL_Texture*, const SDL_Rect& source,
                                       const SDL_Rect& destination)>;

    explicit SdlRectFill(SDL_Renderer* renderer);
    SdlRectFill(const SdlRectFill&) = delete;
    SdlRectFill& operator=(const SdlRectFill&) = delete;
    ~SdlRectFill();

    // Window pixels [x0, x1) x [y0, y1), blended with colour (alpha below 255). False when SDL
    // has no tile to give: the caller draws the triangles instead.
    bool fill(int x0, int y0, int x1, int y1, unsigned char r, unsigned char g,
              unsigned char b, unsigned char a, const CopyTap& tap);

private:
    bool colorTile(unsigned char r, unsigned char g, unsigned char b, unsigned char a);

    SDL_Renderer* renderer_;
    SDL_Texture* tile_ = nullptr;
    unsigned long color_ = 0;  // ARGB of the tile's pixels, valid while painted_
    bool painted_ = false;
};

}  // namespace sdl
}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <unordered_map>

#include "backend/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
namespace sdl {

// The SDL textures of one renderer, each kept in the form SDL draws fastest while giving the
// very pixels a blended RGBA32 texture gives:
// - a texture with any texel short of fully opaque is RGBA32 and blended;
// - a fully opaque one is not blended while it is drawn plainly (every vertex white and
//   opaque): a blend at alpha 255 only copies. On the software renderer it is kept in the
//   window's own pixel format too, so such a draw is a straight copy. A tinted or faded draw
//   turns it into an RGBA32 texture for good and blends it as any other.
// Where the software renderer needs it (SdlSoftwareGeometry), a texture has one more column
// and row, copies of its last ones, written straight into the texture.
class SdlTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;   // as the engine made it, without the padding
        int height = 0;
        bool opaque = false;         // every texel has alpha 255
        bool windowFormat = false;   // kept in the window's pixel format (opaque only)
        bool blending = true;        // the SDL texture's blend mode is BLEND
        TexParams params;
    };

    // windowFormat: the software renderer's output format (0 on other renderers).
    SdlTextures(SDL_Renderer* renderer, uint32_t windowFormat, bool pad);
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;
    ~SdlTextures();

    // Off: every texture made from now on is RGBA32 and always blended, as it was before
    // these forms existed (for tests and benchmarks that compare the two).
    void setFastForms(bool on) { fast_ = on; }
    bool hasFastForms() const { return fast_; }

    // width * height RGBA8888 pixels, row 0 at the top. 0 when SDL refuses.
    TextureId create(int width, int height, const uint8_t* rgba, const TexParams& params);
    // The same texture straight from a decoded surface into the texture's memory, where the
    // software renderer's streaming textures are their own memory: a palette expanded, RGBA
    // copied, RGB converted, once. handled false (nothing made) for the forms and renderers
    // it leaves to create().
    TextureId createFromSurface(SDL_Surface* surface, const TexParams& params, bool& handled);
    // Replaces every pixel (same size); the form follows the new pixels.
    void update(TextureId id, const uint8_t* rgba);
    void setParams(TextureId id, const TexParams& params);
    void destroy(TextureId id);
    const Entry* find(TextureId id) const;
    // Sets the texture up for a draw; plain: every vertex of it white and opaque.
    void prepareDraw(TextureId id, bool plain);

private:
    // A new SDL texture for entry's size and opacity, in the window's format or RGBA32.
    bool make(Entry& entry, bool windowFormat, bool streaming);
    bool make(Entry& entry, bool windowFormat) { return make(entry, windowFormat, windowFormat); }
    void fillFromSurface(const Entry& entry, SDL_Surface* surface);
    void fill(const Entry& entry, const uint8_t* rgba);
    void fillWindowFormat(const Entry& entry, const uint8_t* rgba);
    void toRgba(Entry& entry);
    void setBlending(Entry& entry, bool blending);

    SDL_Renderer* renderer_;
    uint32_t windowFormat_;
    bool pad_;
    bool fast_ = true;
    std::unordered_map<TextureId, Entry> entries_;
    TextureId nextId_ = 1;
};

}  // namespace sdl
}  // namespace engine

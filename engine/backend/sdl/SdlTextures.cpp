// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "backend/sdl/SdlSurfaceImage.h"
#include "engine/Log.h"

namespace engine {
namespace sdl {
namespace {

// Keeps the renderer's textures under ids, each an SDL texture with notes on its size, filter,
// opacity and blend mode. Pixels come in as RGBA bytes or as a decoded surface; a scan for opacity
// picks the form, make creates the SDL texture and a fill method writes it. Given a window format,
// opaque pixels are meant to be held in it and copied without blending. SdlRenderer calls
// prepareDraw before it reads an entry's texture, since a tinted draw can replace that texture. An
// entry can stay listed with a null texture when remaking it fails.
SDL_ScaleMode scaleModeOf(const TexParams& params) {
    // SDL has one filter per texture; magnification is where the choice shows.
    return params.magFilter == TextureFilter::Nearest ? SDL_ScaleModeNearest
                                                      : SDL_ScaleModeLinear;
}

// A block of pixels at a time, their bytes ANDed as words (no branch a pixel, so the compiler
// can vectorise it): the alpha byte of the result is 255 only if every pixel's is.
bool allOpaque(const uint8_t* rgba, size_t pixels) {
    // 600 pixels are checked as blocks of 256, 256 and 88, so a clear pixel near the start ends
    // the scan after its own block. Zero pixels count as opaque.
    constexpr size_t kBlock = 256;
    for (size_t i = 0; i < pixels; i += kBlock) {
        const size_t n = std::min(kBlock, pixels - i);
        uint32_t all = ~0u;
        for (size_t k = 0; k < n; ++k) {
            uint32_t word;
            std::memcpy(&word, rgba + (i + k) * 4, 4);
            all &= word;
        }
        // Copied back to bytes because alpha is the fourth byte in memory on either byte order,
        // while its place within the word differs.
        uint8_t bytes[4];
        std::memcpy(bytes, &all, 4);
        if (bytes[3] != 255) return false;
    }
    return true;
}

// The padding of w x h pixels of 4 bytes already in place: the last column once more, then
// the last row (with its new pixel) once more.
void padInPlace(uint8_t* pixels, int pitch, int w, int h) {
    // Pixels AB over CD become ABB, CDD, CDD. The memory must have room for w + 1 pixels a row and
    // h + 1 rows, and w and h must be at least 1. The columns go first, since the row copy takes
    // the new corner pixel along.
    for (int y = 0; y < h; ++y) {
        uint8_t* row = pixels + size_t(y) * size_t(pitch);
        std::memcpy(row + size_t(w) * 4, row + size_t(w - 1) * 4, 4);
    }
    std::memcpy(pixels + size_t(h) * size_t(pitch), pixels + size_t(h - 1) * size_t(pitch),
                size_t(w + 1) * 4);
}

// The surfaces SDL_image gives that go straight into a texture.
enum class SurfaceForm { Other, Indexed, Converted };

// Fills the table for Indexed alone; for the other forms it is left as it came and must not be
// read.
SurfaceForm formOf(SDL_Surface* surface, Color4B (&table)[256]) {
    if (SdlSurfaceImage::paletteOf(surface, table)) return SurfaceForm::Indexed;
    const uint32_t format = surface->format->format;
    // SDL_ConvertPixels knows nothing of a colour key, so a keyed surface passed on as Converted
    // would show the pixels that should be clear.
    if (SDL_MUSTLOCK(surface) || SDL_HasColorKey(surface) ||
        (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24)) {
        return SurfaceForm::Other;
    }
    return SurfaceForm::Converted;
}

bool surfaceOpaque(SDL_Surface* surface, SurfaceForm form, const Color4B (&table)[256]) {
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    if (form == SurfaceForm::Indexed) {
        // The colours the pixels use decide, not the whole palette: a clear entry that no pixel
        // refers to leaves the image opaque.
        bool clear[256];
        for (int i = 0; i < 256; ++i) clear[i] = table[i].a != 255;
        for (int y = 0; y < surface->h; ++y) {
            const uint8_t* row = pixels + size_t(y) * size_t(surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if (clear[row[x]]) return false;
            }
        }
        return true;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGB24) return true;
    // Row by row, since the pitch may leave bytes after the last pixel that are not part of the
    // picture.
    for (int y = 0; y < surface->h; ++y) {
        if (!allOpaque(pixels + size_t(y) * size_t(surface->pitch), size_t(surface->w))) {
            return false;
        }
    }
    return true;
}

}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer, uint32_t windowFormat, bool pad)
    : renderer_(renderer), windowFormat_(windowFormat), pad_(pad) {}

// SdlRenderer declares its textures after its window pointer, so they are destroyed while it still
// holds the window.
SdlTextures::~SdlTextures() {
    for (auto& entry : entries_) SDL_DestroyTexture(entry.second.texture);
}

TextureId SdlTextures::create(int width, int height, const uint8_t* rgba,
                              const TexParams& params) {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    Entry entry;
    entry.width = width;
    entry.height = height;
    entry.params = params;
    // With the fast paths off nothing counts as opaque, which leads to RGBA32 and blending
    // throughout.
    entry.opaque = fast_ && allOpaque(rgba, size_t(width) * size_t(height));
    if (!make(entry, entry.opaque && windowFormat_ != 0)) return 0;
    fill(entry, rgba);
    const TextureId id = nextId_++;
    entries_[id] = entry;
    return id;
}

// The surface stays the caller's. When handled comes back false nothing was made and the caller
// goes the RGBA way; when it is true an id of 0 is a real failure, not to be tried again.
TextureId SdlTextures::createFromSurface(SDL_Surface* surface, const TexParams& params,
                                         bool& handled) {
    Color4B table[256];
    const SurfaceForm form = surface ? formOf(surface, table) : SurfaceForm::Other;
    // A null surface has the form Other, so the test stops before its size is read.
    handled = windowFormat_ != 0 && form != SurfaceForm::Other && surface->w > 0 &&
              surface->h > 0;
    if (!handled) return 0;
    Entry entry;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.params = params;
    entry.opaque = fast_ && surfaceOpaque(surface, form, table);
    if (!make(entry, entry.opaque, true)) return 0;
    fillFromSurface(entry, surface);
    const TextureId id = nextId_++;
    entries_[id] = entry;
    return id;
}

// Needs the entry's size, params and opacity set beforehand. It overwrites the texture pointer
// without freeing an old one, so update and toRgba destroy theirs first. The new texture has no
// defined pixels until it is filled.
bool SdlTextures::make(Entry& entry, bool windowFormat, bool streaming) {
    entry.windowFormat = windowFormat;
    // Streaming: the pixels are converted straight into the texture's own memory.
    entry.texture = SDL_CreateTexture(
        renderer_, windowFormat ? windowFormat_ : uint32_t(SDL_PIXELFORMAT_RGBA32),
        streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        entry.width + pad_, entry.height + pad_);
    if (!entry.texture) {
        Log::warning("cannot create a %dx%d texture: %s", entry.width, entry.height,
                     SDL_GetError());
        return false;
    }
    entry.blending = !entry.opaque;
    SDL_SetTextureBlendMode(entry.texture,
                            entry.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(entry.texture, scaleModeOf(entry.params));
    return true;
}

// The pixels once into the texture; the padding from them, without a padded copy.
void SdlTextures::fill(const Entry& entry, const uint8_t* rgba) {
    if (entry.windowFormat) {
        fillWindowFormat(entry, rgba);
        return;
    }
    const int w = entry.width, h = entry.height;
    const SDL_Rect all{0, 0, w, h};
    SDL_UpdateTexture(entry.texture, &all, rgba, w * 4);
    if (!pad_) return;
    // The source starts at the first row's last pixel and steps a whole row at a time, so it walks
    // down the last column. With w = 3 it reads pixels 2, 5, 8 and so on.
    const SDL_Rect column{w, 0, 1, h};
    SDL_UpdateTexture(entry.texture, &column, rgba + size_t(w - 1) * 4, w * 4);
    // One pixel longer than the source row, for the corner where the extra column and row meet.
    std::vector<uint8_t> row(size_t(w + 1) * 4);
    const uint8_t* last = rgba + size_t(h - 1) * size_t(w) * 4;
    std::memcpy(row.data(), last, size_t(w) * 4);
    std::memcpy(row.data() + size_t(w) * 4, last + size_t(w - 1) * 4, 4);
    const SDL_Rect bottom{0, h, w + 1, 1};
    SDL_UpdateTexture(entry.texture, &bottom, row.data(), (w + 1) * 4);
}

void SdlTextures::fillWindowFormat(const Entry& entry, const uint8_t* rgba) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) != 0) {
        Log::warning("cannot fill a %dx%d texture: %s", entry.width, entry.height,
                     SDL_GetError());
        return;
    }
    SDL_ConvertPixels(entry.width, entry.height, SDL_PIXELFORMAT_RGBA32, rgba, entry.width * 4,
                      windowFormat_, pixels, pitch);
    if (pad_) padInPlace(static_cast<uint8_t*>(pixels), pitch, entry.width, entry.height);
    SDL_UnlockTexture(entry.texture);
}

// A palette through the table of its colours in the texture's format (SDL converts the table,
// so each pixel is what converting its RGBA would give); any other form converted by SDL.
void SdlTextures::fillFromSurface(const Entry& entry, SDL_Surface* surface) {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.texture, nullptr, &locked, &pitch) != 0) {
        Log::warning("cannot fill a %dx%d texture: %s", entry.width, entry.height,
                     SDL_GetError());
        return;
    }
    const uint32_t format = entry.windowFormat ? windowFormat_ : uint32_t(SDL_PIXELFORMAT_RGBA32);
    auto* to = static_cast<uint8_t*>(locked);
    const auto* from = static_cast<const uint8_t*>(surface->pixels);
    Color4B table[256];
    if (SdlSurfaceImage::paletteOf(surface, table)) {
        // At most 256 colours are converted however large the image is; after that each pixel is a
        // 4-byte copy.
        uint8_t texels[256][4];
        SDL_ConvertPixels(256, 1, SDL_PIXELFORMAT_RGBA32, table, 256 * 4, format, texels, 256 * 4);
        for (int y = 0; y < entry.height; ++y) {
            const uint8_t* row = from + size_t(y) * size_t(surface->pitch);
            uint8_t* out = to + size_t(y) * size_t(pitch);
            for (int x = 0; x < entry.width; ++x) std::memcpy(out + size_t(x) * 4, texels[row[x]], 4);
        }
    } else {
        SDL_ConvertPixels(entry.width, entry.height, surface->format->format, from,
                          surface->pitch, format, to, pitch);
    }
    // Has to wait for the converted pixels, which it copies, and come before the unlock, after
    // which the memory may no longer be written.
    if (pad_) padInPlace(to, pitch, entry.width, entry.height);
    SDL_UnlockTexture(entry.texture);
}

// The size cannot change here: rgba must hold width x height pixels of the entry, tightly packed.
void SdlTextures::update(TextureId id, const uint8_t* rgba) {
    auto it = entries_.find(id);
    if (it == entries_.end() || !rgba) return;
    Entry& entry = it->second;
    const bool opaque = fast_ && allOpaque(rgba, size_t(entry.width) * size_t(entry.height));
    // A texture that toRgba turned into RGBA32 stays so while its new pixels are opaque too; only
    // a change of opacity or a lost texture has it made again.
    if (opaque != entry.opaque || !entry.texture) {
        // Another form: a new SDL texture under the same id.
        SDL_DestroyTexture(entry.texture);
        entry.opaque = opaque;
        if (!make(entry, opaque && windowFormat_ != 0)) {
            entry.texture = nullptr;  // draws nothing, as a texture never made
            return;
        }
    }
    fill(entry, rgba);
}

// Read back (opaque, so nothing is lost) and made again as RGBA32, padding included.
void SdlTextures::toRgba(Entry& entry) {
    // Both sizes include the padding, so the repeated column and row travel with the picture and
    // need no second padding.
    const int w = entry.width + pad_, h = entry.height + pad_;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) == 0) {
        SDL_ConvertPixels(w, h, windowFormat_, pixels, pitch, SDL_PIXELFORMAT_RGBA32,
                          rgba.data(), w * 4);
        SDL_UnlockTexture(entry.texture);
    }
    SDL_DestroyTexture(entry.texture);
    if (!make(entry, false)) {
        entry.texture = nullptr;
        return;
    }
    SDL_UpdateTexture(entry.texture, nullptr, rgba.data(), w * 4);
}

// Plain means that every vertex is white and opaque. Textures with translucent pixels leave at
// once, as they keep the blending make gave them.
void SdlTextures::prepareDraw(TextureId id, bool plain) {
    auto it = entries_.find(id);
    if (it == entries_.end() || !it->second.opaque || !it->second.texture) return;
    Entry& entry = it->second;
    // The window format has no alpha, so a tinted or faded draw moves the texture to RGBA32 first.
    // It is not moved back for later plain draws, which just switch blending off.
    if (!plain && entry.windowFormat) toRgba(entry);
    // Checked again because toRgba may have failed and left null. After a success the entry is
    // still opaque, so make turned blending off and it must be switched on here.
    if (entry.texture) setBlending(entry, !plain);
}

void SdlTextures::setBlending(Entry& entry, bool blending) {
    if (entry.blending == blending) return;
    SDL_SetTextureBlendMode(entry.texture, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    entry.blending = blending;
}

void SdlTextures::setParams(TextureId id, const TexParams& params) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Stored even without an SDL texture, because make reads the filter from here when the texture
    // is made again.
    it->second.params = params;
    if (it->second.texture) SDL_SetTextureScaleMode(it->second.texture, scaleModeOf(params));
}

void SdlTextures::destroy(TextureId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

// Null means an unknown id; a found entry can still have a null texture, so callers must test
// both.
const SdlTextures::Entry* SdlTextures::find(TextureId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace sdl
}  // namespace engine

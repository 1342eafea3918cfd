// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "backend/Backend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
namespace sdl {

class TtfLibrary;

// Lays out and rasterises text through SDL_ttf, opened when the first text needs it. Needs no window, so the null backend uses it
// too. Keeps one open font per (file, size, outline): changing a font's outline would flush
// its glyph cache. A font that fails to open is remembered and not retried.
class SdlFontRasteriser : public FontRasteriser {
public:
    SdlFontRasteriser();
    SdlFontRasteriser(const SdlFontRasteriser&) = delete;
    SdlFontRasteriser& operator=(const SdlFontRasteriser&) = delete;
    ~SdlFontRasteriser() override;

    bool renderText(const FontRequest& font, const std::string& utf8, PixelBuffer& out) override;
    bool measureText(const FontRequest& font, const std::string& utf8, int& width,
                     int& height) override;
    bool getLineSkip(const FontRequest& font, int& lineSkip) override;

    // Largest font file read (League Spartan is some 60 KiB); a larger one is refused unread.
    static constexpr size_t kMaxFontBytes = 16u << 20;

    // Fonts open now (tests).
    size_t getOpenFontCount() const { return fonts_.size(); }

private:
    using Key = std::tuple<std::string, int, int>;  // path, pixel size, outline
    bool start();
    TTF_Font* fontFor(const FontRequest& font);
    const std::vector<char>* bytesOf(const std::string& path);

    bool started_ = false;
    const TtfLibrary* ttf_ = nullptr;  // set once SDL_ttf has started
    // Each font file's bytes, which its open fonts read from.
    std::map<std::string, std::vector<char>> fileBytes_;
    std::map<Key, TTF_Font*> fonts_;  // null entries: failed to open
};

}  // namespace sdl
}  // namespace engine

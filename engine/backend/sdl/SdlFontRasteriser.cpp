// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlFontRasteriser.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "backend/sdl/TtfLibrary.h"
#include "engine/FileReader.h"
#include "engine/Log.h"

namespace engine {
namespace sdl {

namespace {

// Copies a blended (ARGB8888) glyph surface into white RGBA with its alpha as coverage.
void coverageToRGBA(SDL_Surface* surface, PixelBuffer& out) {
    out.width = surface->w;
    out.height = surface->h;
    out.rgba.assign(size_t(surface->w) * size_t(surface->h) * 4, 255);
    SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    // SDL_ttf's blended text has a whole byte of alpha: shifted out directly, it is what
    // SDL_GetRGBA gives, without a call per pixel (a label is rasterised whenever its text
    // changes, e.g. the run's timer every second).
    const bool wholeByte = format->BytesPerPixel == 4 && format->Amask != 0 && format->Aloss == 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
        uint8_t* dst = out.rgba.data() + size_t(y) * surface->w * 4;
        for (int x = 0; x < surface->w; ++x) {
            uint8_t a;
            if (wholeByte) {
                a = uint8_t((row[x] & format->Amask) >> format->Ashift);
            } else {
                uint8_t r, g, b;
                SDL_GetRGBA(row[x], format, &r, &g, &b, &a);
            }
            dst[x * 4 + 3] = a;
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

SdlFontRasteriser::SdlFontRasteriser() = default;

SdlFontRasteriser::~SdlFontRasteriser() {
    if (!ttf_) return;
    for (auto& entry : fonts_) {
        if (entry.second) ttf_->CloseFont(entry.second);
    }
    ttf_->Quit();
}

// SDL_ttf is opened and started by the first text asked for, once: a launch whose first
// screen shows none never maps it. TTF_Init counts its users, so several rasterisers (tests)
// may live at once.
bool SdlFontRasteriser::start() {
    if (started_) return ttf_ != nullptr;
    started_ = true;
    std::string error;
    const TtfLibrary* library = TtfLibrary::get(error);
    if (library && library->Init() == 0) {
        ttf_ = library;
        return true;
    }
    Log::warning("SDL_ttf cannot start: %s", library ? SDL_GetError() : error.c_str());
    return false;
}

TTF_Font* SdlFontRasteriser::fontFor(const FontRequest& font) {
    if (font.fontPath.empty() || !start()) return nullptr;
    int pixels = std::max(1, int(std::lround(font.size)));
    int outline = std::max(0, font.outline);
    Key key{font.fontPath, pixels, outline};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* opened = nullptr;
    if (const std::vector<char>* bytes = bytesOf(font.fontPath)) {
        opened = ttf_->OpenFontRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, pixels);
    }
    if (opened && outline > 0) ttf_->SetFontOutline(opened, outline);
    fonts_[key] = opened;
    return opened;
}

// Read once per file and kept with the rasteriser: FreeType then reads each glyph from
// memory rather than by a seek and a read on the file. Null (and not kept) when the file
// cannot be read.
const std::vector<char>* SdlFontRasteriser::bytesOf(const std::string& path) {
    auto found = fileBytes_.find(path);
    if (found != fileBytes_.end()) return &found->second;
    FileReader::Options options;
    options.maxBytes = kMaxFontBytes;
    options.regularOnly = true;
    std::string text, why;
    if (FileReader::read(path, options, text, why) != FileReader::Result::Read || text.empty()) {
        if (!why.empty()) Log::warning("font %s is refused: %s", path.c_str(), why.c_str());
        return nullptr;
    }
    return &fileBytes_.emplace(path, std::vector<char>(text.begin(), text.end())).first->second;
}

bool SdlFontRasteriser::renderText(const FontRequest& font, const std::string& utf8,
                                   PixelBuffer& out) {
    out = PixelBuffer();
    TTF_Font* ttf = fontFor(font);
    if (!ttf) return false;
    if (utf8.empty()) {
        out.height = ttf_->FontHeight(ttf);
        return true;
    }
    SDL_Surface* surface = ttf_->RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        // Zero-width text (spaces only in some fonts): treat like an empty line.
        int w = 0, h = 0;
        ttf_->SizeUTF8(ttf, utf8.c_str(), &w, &h);
        out.width = 0;
        out.height = h > 0 ? h : ttf_->FontHeight(ttf);
        return true;
    }
    coverageToRGBA(surface, out);
    SDL_FreeSurface(surface);
    return true;
}

bool SdlFontRasteriser::measureText(const FontRequest& font, const std::string& utf8,
                                    int& width, int& height) {
    width = height = 0;
    TTF_Font* ttf = fontFor(font);
    if (!ttf) return false;
    if (utf8.empty()) {
        height = ttf_->FontHeight(ttf);
        return true;
    }
    return ttf_->SizeUTF8(ttf, utf8.c_str(), &width, &height) == 0;
}

bool SdlFontRasteriser::getLineSkip(const FontRequest& font, int& lineSkip) {
    lineSkip = 0;
    FontRequest plain = font;
    plain.outline = 0;  // the line spacing of the glyphs, not of their outline
    TTF_Font* ttf = fontFor(plain);
    if (!ttf) return false;
    lineSkip = ttf_->FontLineSkip(ttf);
    return true;
}

}  // namespace sdl
}  // namespace engine

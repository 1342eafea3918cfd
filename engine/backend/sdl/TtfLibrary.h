// SPDX-License-Identifier: MIT
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {
namespace sdl {

// SDL_ttf, opened at run time when the first text needs it: linked, it and what Debian builds
// into it (FreeType, HarfBuzz with GLib and Graphite, Brotli) are mapped and relocated before
// the first frame, which shows no text. Only the functions the font rasteriser calls.
class TtfLibrary {
public:
    // The library, loaded once per process; null (error set) when it cannot be opened.
    static const TtfLibrary* get(std::string& error);

    decltype(&::TTF_Init) Init = nullptr;
    decltype(&::TTF_Quit) Quit = nullptr;
    decltype(&::TTF_OpenFontRW) OpenFontRW = nullptr;
    decltype(&::TTF_CloseFont) CloseFont = nullptr;
    decltype(&::TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&::TTF_FontHeight) FontHeight = nullptr;
    decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;

private:
    template <typename T>
    friend const T* loadOnce(std::string& error);
    TtfLibrary() = default;
    bool load(std::string& error);
};

}  // namespace sdl
}  // namespace engine

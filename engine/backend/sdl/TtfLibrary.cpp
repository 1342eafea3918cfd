// SPDX-License-Identifier: MIT
#include "backend/sdl/TtfLibrary.h"

#include "backend/sdl/RuntimeLibrary.h"

namespace engine {
namespace sdl {

const TtfLibrary* TtfLibrary::get(std::string& error) {
    return loadOnce<TtfLibrary>(error);
}

#ifdef __EMSCRIPTEN__
// The browser build links SDL_ttf in: there is nothing to open.
bool TtfLibrary::load(std::string&) {
    Init = &::TTF_Init, Quit = &::TTF_Quit, OpenFontRW = &::TTF_OpenFontRW;
    CloseFont = &::TTF_CloseFont, SetFontOutline = &::TTF_SetFontOutline;
    FontHeight = &::TTF_FontHeight, FontLineSkip = &::TTF_FontLineSkip;
    SizeUTF8 = &::TTF_SizeUTF8, RenderUTF8_Blended = &::TTF_RenderUTF8_Blended;
    return true;
}
#else
// The runtime package's name for it (libsdl2-ttf-2.0-0).
bool TtfLibrary::load(std::string& error) {
    RuntimeLibrary library("libSDL2_ttf-2.0.so.0");
    library.bind(Init, "TTF_Init").bind(Quit, "TTF_Quit").bind(OpenFontRW, "TTF_OpenFontRW");
    library.bind(CloseFont, "TTF_CloseFont").bind(SetFontOutline, "TTF_SetFontOutline");
    library.bind(FontHeight, "TTF_FontHeight").bind(FontLineSkip, "TTF_FontLineSkip");
    library.bind(SizeUTF8, "TTF_SizeUTF8").bind(RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    return library.finish(error);
}
#endif

}  // namespace sdl
}  // namespace engine

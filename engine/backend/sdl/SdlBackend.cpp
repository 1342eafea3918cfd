// createSdlBackend: the SDL window, renderer and input, with the shared image decoder.
#include <SDL.h>

#include <memory>

#include "backend/Backend.h"
#include "backend/null/NullAudioDevice.h"
#include "backend/null/NullFontRasteriser.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "backend/sdl/SdlInput.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/Log.h"

namespace engine {

std::unique_ptr<Backend> createSdlBackend(const BackendOptions& options, std::string& error) {
    auto window = std::make_shared<sdl::SdlWindow>();
    if (!window->open(options, error)) return nullptr;

    auto backend = std::make_unique<Backend>();
    backend->name = "sdl";
    backend->imageDecoder = std::make_unique<sdl::SdlImageDecoder>();
    // Text and sound through SDL come later; until then these devices stand in.
    Log::info("sdl backend: fonts and audio use the null devices");
    backend->fontRasteriser = std::make_unique<null::NullFontRasteriser>();
    backend->audioDevice = std::make_unique<null::NullAudioDevice>();
    backend->input = std::make_unique<sdl::SdlInput>(window);
    backend->renderer = std::make_unique<sdl::SdlRenderer>(window);
    return backend;
}

std::string getUserDataPath(const std::string& appName) {
    // No organisation folder: the store lands in e.g. ~/.local/share/<appName>/.
    char* path = SDL_GetPrefPath("", appName.c_str());
    if (!path) {
        Log::warning("no user data directory: %s", SDL_GetError());
        return "";
    }
    std::string result(path);
    SDL_free(path);
    return result;
}

}  // namespace engine

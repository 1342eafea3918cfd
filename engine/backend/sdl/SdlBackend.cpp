// SPDX-License-Identifier: MIT
// createSdlBackend: the SDL window, renderer and input, with the shared image decoder.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "backend/Backend.h"
#include "backend/sdl/SdlAudioDevice.h"
#include "backend/sdl/SdlFontRasteriser.h"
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
    backend->fontRasteriser = std::make_unique<sdl::SdlFontRasteriser>();
    // Headless runs play into SDL's dummy driver: the mixer works, no sound card is touched.
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Opened once the first frame is over: the first frame needs no sound. No sound card is
    // no reason to stop: the device then says so once and stays silent.
    backend->audioDevice = sdl::SdlAudioDevice::openAfterFirstFrame(options.headless);
    backend->input = std::make_unique<sdl::SdlInput>(window);
    backend->renderer = std::make_unique<sdl::SdlRenderer>(window);
    return backend;
}

std::string getUserDataPath(const std::string& appName) {
    // Set to nothing counts as unset (the XDG rule); SDL would take it for the root folder.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && !*dataHome) unsetenv("XDG_DATA_HOME");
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

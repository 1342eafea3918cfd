// SPDX-License-Identifier: MIT
#include "backend/sdl/MixerLibrary.h"

#include <SDL.h>

namespace engine {
namespace sdl {

const MixerLibrary* MixerLibrary::get(std::string& error) {
    static std::string loadError;
    static MixerLibrary* library = [] {
        static MixerLibrary loaded;
        return loaded.load(loadError) ? &loaded : nullptr;
    }();
    if (!library) error = loadError;
    return library;
}

#ifdef __EMSCRIPTEN__
// The browser build links SDL_mixer in: there is nothing to open.
bool MixerLibrary::load(std::string&) {
    Init = &::Mix_Init, Quit = &::Mix_Quit, OpenAudio = &::Mix_OpenAudio;
    CloseAudio = &::Mix_CloseAudio, AllocateChannels = &::Mix_AllocateChannels;
    LoadWAV_RW = &::Mix_LoadWAV_RW, LoadMUS = &::Mix_LoadMUS, LoadMUS_RW = &::Mix_LoadMUS_RW;
    FreeChunk = &::Mix_FreeChunk, FreeMusic = &::Mix_FreeMusic;
    PlayChannel = &::Mix_PlayChannel, SetPanning = &::Mix_SetPanning, Volume = &::Mix_Volume;
    Playing = &::Mix_Playing, HaltChannel = &::Mix_HaltChannel, PlayMusic = &::Mix_PlayMusic;
    HaltMusic = &::Mix_HaltMusic, PauseMusic = &::Mix_PauseMusic;
    ResumeMusic = &::Mix_ResumeMusic, PlayingMusic = &::Mix_PlayingMusic;
    PausedMusic = &::Mix_PausedMusic, VolumeMusic = &::Mix_VolumeMusic;
    return true;
}
#else
namespace {

// The runtime package's name for it (libsdl2-mixer-2.0-0), as SDL itself opens its drivers.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

template <typename F>
bool MixerLibrary::bind(void* object, F& slot, const char* name, std::string& error) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!slot && error.empty()) error = std::string(kLibrary) + " has no " + name;
    return slot != nullptr;
}

// Kept open for the rest of the process, as a linked library would be.
bool MixerLibrary::load(std::string& error) {
    void* object = SDL_LoadObject(kLibrary);
    if (!object) {
        error = SDL_GetError();
        return false;
    }
    bool ok = bind(object, Init, "Mix_Init", error) & bind(object, Quit, "Mix_Quit", error) &
              bind(object, OpenAudio, "Mix_OpenAudio", error) &
              bind(object, CloseAudio, "Mix_CloseAudio", error) &
              bind(object, AllocateChannels, "Mix_AllocateChannels", error) &
              bind(object, LoadWAV_RW, "Mix_LoadWAV_RW", error) &
              bind(object, LoadMUS, "Mix_LoadMUS", error) &
              bind(object, LoadMUS_RW, "Mix_LoadMUS_RW", error) &
              bind(object, FreeChunk, "Mix_FreeChunk", error) &
              bind(object, FreeMusic, "Mix_FreeMusic", error) &
              bind(object, PlayChannel, "Mix_PlayChannel", error) &
              bind(object, SetPanning, "Mix_SetPanning", error) &
              bind(object, Volume, "Mix_Volume", error) &
              bind(object, Playing, "Mix_Playing", error) &
              bind(object, HaltChannel, "Mix_HaltChannel", error) &
              bind(object, PlayMusic, "Mix_PlayMusic", error) &
              bind(object, HaltMusic, "Mix_HaltMusic", error) &
              bind(object, PauseMusic, "Mix_PauseMusic", error) &
              bind(object, ResumeMusic, "Mix_ResumeMusic", error) &
              bind(object, PlayingMusic, "Mix_PlayingMusic", error) &
              bind(object, PausedMusic, "Mix_PausedMusic", error) &
              bind(object, VolumeMusic, "Mix_VolumeMusic", error);
    if (!ok) SDL_UnloadObject(object);
    return ok;
}
#endif

}  // namespace sdl
}  // namespace engine

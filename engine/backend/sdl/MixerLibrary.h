// SPDX-License-Identifier: MIT
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {
namespace sdl {

// SDL_mixer, opened at run time when the first sound needs it: linked, it and the decoders
// Debian builds into it (FluidSynth with GLib, JACK, PulseAudio, libsndfile, Opus, FLAC...)
// are mapped and relocated before the first frame, some 5 ms of a launch. Only the
// functions the audio device calls.
class MixerLibrary {
public:
    // The library, loaded once per process; null (error set) when it cannot be opened.
    static const MixerLibrary* get(std::string& error);

    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_SetPanning) SetPanning = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_PausedMusic) PausedMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;

private:
    template <typename T>
    friend const T* loadOnce(std::string& error);
    MixerLibrary() = default;
    bool load(std::string& error);
};

}  // namespace sdl
}  // namespace engine

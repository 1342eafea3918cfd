// SPDX-License-Identifier: MIT
#include "backend/sdl/MixerLibrary.h"

#include "backend/sdl/RuntimeLibrary.h"

namespace engine {
namespace sdl {

// Fills one process-wide table of SDL_mixer function pointers and hands the same table to each
// caller. The first get runs load through loadOnce; later calls reuse its result, whether success
// or failure. load has two forms: the Emscripten one takes the addresses of linked functions, the
// other looks each function up by name in a shared library.
const MixerLibrary* MixerLibrary::get(std::string& error) {
    return loadOnce<MixerLibrary>(error);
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
    // Nothing here can fail, so get does not return null in this build.
    return true;
}
#else
// The runtime package's name for it (libsdl2-mixer-2.0-0).
bool MixerLibrary::load(std::string& error) {
    // A failed open needs no check here: each bind then stores null and finish reports the error.
    // The class has no destructor that closes the library, so the pointers outlive this local
    // object.
    RuntimeLibrary library("libSDL2_mixer-2.0.so.0");
    // The slot's type decides the cast, so the compiler cannot notice a name that belongs to
    // another function: slot and string must be kept matching by hand.
    library.bind(Init, "Mix_Init").bind(Quit, "Mix_Quit").bind(OpenAudio, "Mix_OpenAudio");
    library.bind(CloseAudio, "Mix_CloseAudio").bind(AllocateChannels, "Mix_AllocateChannels");
    library.bind(LoadWAV_RW, "Mix_LoadWAV_RW").bind(LoadMUS, "Mix_LoadMUS");
    library.bind(LoadMUS_RW, "Mix_LoadMUS_RW").bind(FreeChunk, "Mix_FreeChunk");
    library.bind(FreeMusic, "Mix_FreeMusic").bind(PlayChannel, "Mix_PlayChannel");
    library.bind(SetPanning, "Mix_SetPanning").bind(Volume, "Mix_Volume");
    library.bind(Playing, "Mix_Playing").bind(HaltChannel, "Mix_HaltChannel");
    library.bind(PlayMusic, "Mix_PlayMusic").bind(HaltMusic, "Mix_HaltMusic");
    library.bind(PauseMusic, "Mix_PauseMusic").bind(ResumeMusic, "Mix_ResumeMusic");
    library.bind(PlayingMusic, "Mix_PlayingMusic").bind(PausedMusic, "Mix_PausedMusic");
    library.bind(VolumeMusic, "Mix_VolumeMusic");
    return library.finish(error);
}
#endif

}  // namespace sdl
}  // namespace engine

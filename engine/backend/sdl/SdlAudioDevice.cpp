// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace sdl {

namespace {

// Enough voices for a burst of coin pickups over a click and a rope throw.
constexpr int kChannels = 16;
// Small buffer: a tap's click should follow the finger within a frame or two.
constexpr int kBufferSamples = 1024;
// Headless, nobody hears the buffer; a smaller one makes closing the device quick (SDL waits
// two buffers' time for a drain: 46 ms with the one above, at the end of every run).
constexpr int kHeadlessBufferSamples = 256;

int mixVolume(float volume) {
    return int(std::lround(std::min(1.0f, std::max(0.0f, volume)) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void SdlAudioDevice::MusicDeleter::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(bool headless, std::string& error) {
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2,
                      headless ? kHeadlessBufferSamples : kBufferSamples) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->channels_.resize(size_t(Mix_AllocateChannels(kChannels)));
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& fullPath) {
    auto found = chunks_.find(fullPath);
    if (found != chunks_.end()) return found->second.get();
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) Log::debug("SDL_mixer cannot load %s: %s", fullPath.c_str(), Mix_GetError());
    chunks_[fullPath].reset(chunk);
    return chunk;
}

bool SdlAudioDevice::preloadEffect(const std::string& fullPath) {
    return chunkFor(fullPath) != nullptr;
}

int SdlAudioDevice::playEffect(const std::string& fullPath, bool loop, float /*pitch*/,
                               float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return -1;
    int channel = startOnVoice(chunk, loop);
    if (channel < 0) return -1;
    channels_[size_t(channel)] = Channel{nextHandle_++, gain, chunk, loop};
    applyChannelVolume(channel);
    float p = std::min(1.0f, std::max(-1.0f, pan));
    // Equal at centre (255, 255); one side fades out towards the other end.
    Uint8 left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    Uint8 right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return channels_[size_t(channel)].handle;
}

// A free voice, else one taken over; -1 when every voice plays a loop.
int SdlAudioDevice::startOnVoice(Mix_Chunk* chunk, bool loop) {
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        channel = voiceToTakeOver(chunk);
        // Playing on a busy channel halts what it played.
        if (channel >= 0) channel = Mix_PlayChannel(channel, chunk, loops);
    }
    return channel >= 0 && channel < int(channels_.size()) ? channel : -1;
}

// Called only when every voice is busy, so every entry describes what its voice plays.
int SdlAudioDevice::voiceToTakeOver(const Mix_Chunk* chunk) const {
    int same = -1;
    int any = -1;
    for (int i = 0; i < int(channels_.size()); ++i) {
        const Channel& voice = channels_[size_t(i)];
        if (voice.loop) continue;
        if (any < 0 || voice.handle < channels_[size_t(any)].handle) any = i;
        if (voice.chunk == chunk && (same < 0 || voice.handle < channels_[size_t(same)].handle)) {
            same = i;
        }
    }
    return same >= 0 ? same : any;
}

void SdlAudioDevice::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixVolume(channels_[size_t(channel)].gain * effectsVolume_));
}

void SdlAudioDevice::stopEffect(int handle) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        // A finished effect's channel may already play another one: match the handle.
        if (channels_[i].handle == handle && Mix_Playing(int(i))) Mix_HaltChannel(int(i));
    }
}

void SdlAudioDevice::stopAllEffects() { Mix_HaltChannel(-1); }

bool SdlAudioDevice::playMusic(const std::string& fullPath, bool loop) {
    Mix_HaltMusic();
    music_.reset(Mix_LoadMUS(fullPath.c_str()));
    if (!music_) {
        Log::debug("SDL_mixer cannot load %s: %s", fullPath.c_str(), Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    return Mix_PlayMusic(music_.get(), loop ? -1 : 0) == 0;
}

void SdlAudioDevice::stopMusic() {
    Mix_HaltMusic();
    music_.reset();
}

void SdlAudioDevice::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioDevice::resumeMusic() { Mix_ResumeMusic(); }

bool SdlAudioDevice::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioDevice::setMusicVolume(float volume) {
    musicVolume_ = volume;
    Mix_VolumeMusic(mixVolume(volume));
}

void SdlAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (size_t i = 0; i < channels_.size(); ++i) applyChannelVolume(int(i));
}

}  // namespace sdl
}  // namespace engine

// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "backend/sdl/MixerLibrary.h"
#include "engine/Log.h"

namespace engine {
namespace sdl {

namespace {

// Enough voices for a burst of coin pickups over a click and a rope throw.
constexpr int kChannels = 16;
// Small buffer: a tap's click should follow the finger within a frame or two.
constexpr int kBufferSamples = 1024;
// Headless, nobody hears the buffer; a smaller one makes closing the device quick (SDL waits
// two buffers' time, in whole milliseconds, for a drain: 46 ms with the one above, at the end
// of every run; 3 ms with this one). Below 1 ms a buffer SDL's dummy driver spins a core.
constexpr int kHeadlessBufferSamples = 64;

int mixVolume(float volume) {
    return int(std::lround(std::min(1.0f, std::max(0.0f, volume)) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    std::string error;
    MixerLibrary::get(error)->FreeChunk(chunk);
}
void SdlAudioDevice::MusicDeleter::operator()(Mix_Music* music) const {
    std::string error;
    MixerLibrary::get(error)->FreeMusic(music);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(bool headless, std::string& error) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->headless_ = headless;
    if (!device->openOutput(error)) return nullptr;
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::openAfterFirstFrame(bool headless) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->headless_ = headless;
    device->deferred_ = true;
    return device;
}

bool SdlAudioDevice::openOutput(std::string& error) {
    const MixerLibrary* mix = MixerLibrary::get(error);
    if (!mix) return false;
    if (headless_) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2,
                       headless_ ? kHeadlessBufferSamples : kBufferSamples) != 0) {
        error = Mix_GetError();
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix_ = mix;
    channels_.resize(size_t(mix_->AllocateChannels(kChannels)));
    return true;
}

// Opens a deferred device, once; true when the output is open.
bool SdlAudioDevice::ready() {
    if (!deferred_) return mix_ != nullptr;
    deferred_ = false;
    std::string error;
    if (!openOutput(error)) {
        Log::warning("no audio output: %s", error.c_str());
        pendingPreloads_.clear();
        wantedEffects_.clear();
        wantedMusic_.reset();
        return false;
    }
    catchUp();
    return true;
}

// What was asked for before the output opened: the preloads, the effects still wanted, then
// the music as it was left.
void SdlAudioDevice::catchUp() {
    std::vector<std::string> preloads;
    preloads.swap(pendingPreloads_);
    for (const std::string& path : preloads) {
        if (!preloadEffect(path)) Log::warning("sound %s cannot be decoded", path.c_str());
    }
    std::vector<WantedEffect> effects;
    effects.swap(wantedEffects_);
    for (const WantedEffect& e : effects) startEffect(e.path, e.loop, e.pan, e.gain, e.handle);
    std::unique_ptr<WantedMusic> music = std::move(wantedMusic_);
    if (!music) return;
    if (!playMusic(music->path, music->loop)) {
        Log::warning("sound %s cannot be decoded", music->path.c_str());
    } else if (music->paused) {
        pauseMusic();
    }
}

void SdlAudioDevice::firstFrameOver() {
    if (deferred_) ready();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!mix_) return;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    music_.reset();
    chunks_.clear();
    encoded_.clear();
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A missing file is for the decoder to report; a huge one is refused here, before a byte of
// it is read.
bool SdlAudioDevice::withinLimit(const std::string& fullPath) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(fullPath, ec);
    if (ec || size <= kMaxEffectBytes) return true;
    Log::warning("sound %s is refused: it is larger than %zu MiB", fullPath.c_str(),
                 kMaxEffectBytes >> 20);
    return false;
}

// Decoded once; a long effect kept encoded is decoded from its bytes, which then go.
Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& fullPath) {
    auto found = chunks_.find(fullPath);
    if (found != chunks_.end()) return found->second.get();
    Mix_Chunk* chunk = nullptr;
    auto kept = encoded_.find(fullPath);
    if (kept == encoded_.end() && !withinLimit(fullPath)) {
        chunks_[fullPath].reset();
        return nullptr;
    }
    if (kept != encoded_.end()) {
        chunk = mix_->LoadWAV_RW(SDL_RWFromConstMem(kept->second.data(), int(kept->second.size())), 1);
        encoded_.erase(kept);
    } else {
        chunk = mix_->LoadWAV_RW(SDL_RWFromFile(fullPath.c_str(), "rb"), 1);
    }
    if (!chunk) Log::debug("SDL_mixer cannot load %s: %s", fullPath.c_str(), Mix_GetError());
    chunks_[fullPath].reset(chunk);
    return chunk;
}

// Before the output opens, a file that is there is taken on trust; it is decoded on opening.
bool SdlAudioDevice::preloadEffect(const std::string& fullPath) {
    if (deferred_) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fullPath, ec) || !withinLimit(fullPath)) return false;
        pendingPreloads_.push_back(fullPath);
        return true;
    }
    if (!mix_) return true;  // no output: silence, as the null device
    if (!chunks_.count(fullPath) && (encoded_.count(fullPath) || keepEncoded(fullPath))) {
        return true;
    }
    return chunkFor(fullPath) != nullptr;
}

// A long file is kept as its bytes once a decoder has taken its start (a file no decoder
// takes is refused now, not when it is first played).
bool SdlAudioDevice::keepEncoded(const std::string& fullPath) {
    if (!withinLimit(fullPath)) return false;
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!file) return false;
    const Sint64 size = SDL_RWsize(file);
    std::vector<uint8_t> bytes;
    if (size > Sint64(kDecodeWhenPlayedBytes) && size < Sint64(INT32_MAX)) {
        bytes.resize(size_t(size));
        if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(file);
    if (bytes.empty()) return false;
    Mix_Music* probe = mix_->LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!probe) return false;
    mix_->FreeMusic(probe);
    encoded_[fullPath] = std::move(bytes);
    return true;
}

// Before the output opens, an effect waits for it with its handle.
int SdlAudioDevice::playEffect(const std::string& fullPath, bool loop, float /*pitch*/,
                               float pan, float gain) {
    if (deferred_) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fullPath, ec)) return -1;
        wantedEffects_.push_back(WantedEffect{fullPath, loop, pan, gain, nextHandle_});
        return nextHandle_++;
    }
    if (!mix_) return -1;
    return startEffect(fullPath, loop, pan, gain, nextHandle_++);
}

int SdlAudioDevice::startEffect(const std::string& fullPath, bool loop, float pan, float gain,
                                int handle) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return -1;
    int channel = startOnVoice(chunk, loop);
    if (channel < 0) return -1;
    channels_[size_t(channel)] = Channel{handle, gain, chunk, loop};
    applyChannelVolume(channel);
    float p = std::min(1.0f, std::max(-1.0f, pan));
    // Equal at centre (255, 255); one side fades out towards the other end.
    Uint8 left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    Uint8 right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    mix_->SetPanning(channel, left, right);
    return handle;
}

// A free voice, else one taken over; -1 when every voice plays a loop.
int SdlAudioDevice::startOnVoice(Mix_Chunk* chunk, bool loop) {
    const int loops = loop ? -1 : 0;
    int channel = mix_->PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        channel = voiceToTakeOver(chunk);
        // Playing on a busy channel halts what it played.
        if (channel >= 0) channel = mix_->PlayChannel(channel, chunk, loops);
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
    mix_->Volume(channel, mixVolume(channels_[size_t(channel)].gain * effectsVolume_));
}

void SdlAudioDevice::stopEffect(int handle) {
    wantedEffects_.erase(std::remove_if(wantedEffects_.begin(), wantedEffects_.end(),
                                        [handle](const WantedEffect& e) { return e.handle == handle; }),
                         wantedEffects_.end());
    if (!mix_) return;
    for (size_t i = 0; i < channels_.size(); ++i) {
        // A finished effect's channel may already play another one: match the handle.
        if (channels_[i].handle == handle && mix_->Playing(int(i))) mix_->HaltChannel(int(i));
    }
}

void SdlAudioDevice::stopAllEffects() {
    wantedEffects_.clear();
    if (mix_) mix_->HaltChannel(-1);
}

bool SdlAudioDevice::playMusic(const std::string& fullPath, bool loop) {
    if (deferred_) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fullPath, ec)) return false;
        wantedMusic_.reset(new WantedMusic{fullPath, loop, false});
        return true;
    }
    if (!mix_) return true;
    mix_->HaltMusic();
    music_.reset(mix_->LoadMUS(fullPath.c_str()));
    if (!music_) {
        Log::debug("SDL_mixer cannot load %s: %s", fullPath.c_str(), Mix_GetError());
        return false;
    }
    mix_->VolumeMusic(mixVolume(musicVolume_));
    return mix_->PlayMusic(music_.get(), loop ? -1 : 0) == 0;
}

void SdlAudioDevice::stopMusic() {
    wantedMusic_.reset();
    if (!mix_) return;
    mix_->HaltMusic();
    music_.reset();
}

void SdlAudioDevice::pauseMusic() {
    if (wantedMusic_) wantedMusic_->paused = true;
    if (mix_) mix_->PauseMusic();
}

void SdlAudioDevice::resumeMusic() {
    if (wantedMusic_) wantedMusic_->paused = false;
    if (mix_) mix_->ResumeMusic();
}

bool SdlAudioDevice::isMusicPlaying() const {
    if (wantedMusic_) return !wantedMusic_->paused;
    return mix_ && mix_->PlayingMusic() && !mix_->PausedMusic();
}

void SdlAudioDevice::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (mix_) mix_->VolumeMusic(mixVolume(volume));
}

void SdlAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (!mix_) return;
    for (size_t i = 0; i < channels_.size(); ++i) applyChannelVolume(int(i));
}

}  // namespace sdl
}  // namespace engine

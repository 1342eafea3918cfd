// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
namespace sdl {
class MixerLibrary;
}
}  // namespace engine

namespace engine {
namespace sdl {

// Sound through SDL_mixer: effects are decoded once into chunks and mixed on channels, music
// is streamed from its file. SDL_mixer has no pitch shift: pitch is accepted and ignored.
// When every voice is busy a new effect takes over the oldest voice playing the same sound,
// else the oldest that ends by itself, so a burst of pickups is heard to the last one; a
// looping effect keeps its voice. A long effect (a file over kDecodeWhenPlayedBytes) is
// preloaded as its file's bytes and decoded when first played: decoded, a loop of a dozen
// seconds takes 2 MiB, ten times its file, and most such preloads are never played.
class SdlAudioDevice : public AudioDevice {
public:
    // 64 KiB of a 128 kbit/s MP3 is about four seconds.
    static constexpr size_t kDecodeWhenPlayedBytes = 64 * 1024;
    // Largest effect file loaded (decoded whole, or kept whole when long); a larger one is
    // refused unread, with a warning. Music streams, so it has no limit.
    static constexpr size_t kMaxEffectBytes = 32u << 20;

    // Opens the audio output; null (error set, one line) when there is none. Headless runs
    // use SDL's dummy driver: sounds are still decoded and mixed, but nobody hears them.
    static std::unique_ptr<SdlAudioDevice> open(bool headless, std::string& error);
    // A device that opens the output (and loads SDL_mixer) once the first frame is over, or
    // at its first effect if that comes sooner: a launch needs neither for its first frame.
    // Until then preloads, effects (started on opening, a frame late) and music are remembered (a file that exists is taken; one the
    // decoder refuses is named in a warning when opened). No output then: a warning, silence.
    static std::unique_ptr<SdlAudioDevice> openAfterFirstFrame(bool headless);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    bool preloadEffect(const std::string& fullPath) override;
    int playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                   float gain) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void firstFrameOver() override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    struct Channel {
        int handle = -1;     // handle of the effect last started on it (later: higher)
        float gain = 1.0f;
        const Mix_Chunk* chunk = nullptr;
        bool loop = false;
    };

    struct WantedEffect {
        std::string path;
        bool loop;
        float pan;
        float gain;
        int handle;
    };
    struct WantedMusic {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    SdlAudioDevice() = default;
    bool openOutput(std::string& error);
    bool ready();
    void catchUp();
    int startEffect(const std::string& fullPath, bool loop, float pan, float gain, int handle);
    Mix_Chunk* chunkFor(const std::string& fullPath);
    bool keepEncoded(const std::string& fullPath);
    static bool withinLimit(const std::string& fullPath);
    int startOnVoice(Mix_Chunk* chunk, bool loop);
    int voiceToTakeOver(const Mix_Chunk* chunk) const;
    void applyChannelVolume(int channel);

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;  // null: failed
    std::map<std::string, std::vector<uint8_t>> encoded_;  // preloaded, not decoded yet
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    std::vector<Channel> channels_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int nextHandle_ = 1;
    const MixerLibrary* mix_ = nullptr;  // set once the output is open
    bool headless_ = false;
    bool deferred_ = false;  // not opened yet, nor tried
    std::vector<std::string> pendingPreloads_;
    std::vector<WantedEffect> wantedEffects_;   // asked for before opening
    std::unique_ptr<WantedMusic> wantedMusic_;  // asked for before opening
};

}  // namespace sdl
}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;

// Background music and sound effects, over the director's backend audio device. File names
// are resolved through FileUtils (search paths). A missing or undecodable sound logs one
// warning naming the file and plays nothing; later uses of that file do not go back to the
// disk. Traces "music started <file>", "music stopped" and "effect played <file>" with the
// file as the caller named it. Main thread only.
class AudioEngine {
public:
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    // The engine's instance, bound to the current director's backend. When the director (or
    // its backend) was replaced since the last call, the instance starts afresh.
    static AudioEngine* getInstance();
    // Forgets the instance and what it learnt (tests).
    static void destroyInstance();

    // --- music: one track at a time, streamed
    // Starts file (replacing what plays), looping or once.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music (nothing when none plays).
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Volume 0..1 (clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // --- effects
    // Loads file so its first play costs no load.
    void preloadEffect(const std::string& file);
    // Plays file once (or looping) at pitch (1 = as recorded), pan (-1 left .. 1 right) and gain
    // (0..1). Returns a handle for stopEffect, or -1 when nothing plays. A file not preloaded
    // is loaded now. Traces "effect played <file>" for every call whose file is playable, even
    // when the device has no free voice for it.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                   float pan = 0.0f, float gain = 1.0f);
    void stopEffect(int handle);
    void stopAllEffects();
    // Volume 0..1 (clamped) of every effect.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    AudioEngine() = default;
    AudioDevice* device() const;
    // Full path of file, or "" (warned once, remembered) when it is not found.
    std::string resolve(const std::string& file);
    // Full path of an effect the device has loaded, or "" (warned once) when it cannot.
    std::string loadedEffect(const std::string& file);
    void markBad(const std::string& file, const char* why);
    // Forgets resolved names when the resource root or search paths changed.
    void checkSearchPaths();

    std::set<std::string> badFiles_;                  // names that failed once: never retried
    std::map<std::string, std::string> resolved_;     // name -> full path
    std::set<std::string> loadedEffects_;             // full paths the device holds
    std::vector<std::string> searchKey_;              // root and search paths resolved under
    std::string musicFile_;                // as the caller named it; "" when none plays
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    const void* backend_ = nullptr;  // the backend the instance was made for
    unsigned long generation_ = 0;
};

}  // namespace engine

// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

#include "backend/Backend.h"

namespace engine {
namespace null {

// Plays nothing; records each call as one line so tests can assert on it:
// "preload <path>", "effect <path>", "effect-loop <path>", "stop-effect <handle>",
// "stop-effects", "music <path>", "music-once <path>", "stop-music", "pause-music",
// "resume-music", "music-volume <v>", "effects-volume <v>" (v with two decimals).
// A sound counts as playable when its file can be opened (nothing is decoded); a missing one
// fails as on a real device, and the call is still recorded. Made with record false, it keeps
// no record at all (the calls and effect calls stay empty).
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(bool record = true) : record_(record) {}

    // One playEffect call as it was asked for.
    struct EffectCall {
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        int handle = -1;  // -1: the file was not playable
    };

    bool preloadEffect(const std::string& fullPath) override;
    int playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                   float gain) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    const std::vector<std::string>& getCalls() const { return calls_; }
    const std::vector<EffectCall>& getEffectCalls() const { return effects_; }
    void clearCalls() {
        calls_.clear();
        effects_.clear();
    }
    float getMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }
    // The music file playing (or paused), "" when none.
    const std::string& getMusicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    // How many times a file's bytes were read (tests of "no retry").
    int getFileReads(const std::string& fullPath) const;

private:
    bool isPlayable(const std::string& fullPath);
    void recordCall(std::string line);

    bool record_;

    std::vector<std::string> calls_;
    std::vector<EffectCall> effects_;
    std::map<std::string, bool> playable_;  // full path -> readable (checked once)
    std::map<std::string, int> reads_;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    int nextHandle_ = 1;
};

}  // namespace null
}  // namespace engine

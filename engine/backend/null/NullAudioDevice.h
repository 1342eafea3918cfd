#pragma once

#include <string>
#include <vector>

#include "backend/Backend.h"

namespace engine {
namespace null {

// Plays nothing; records each call as one line so tests can assert on it:
// "preload <path>", "effect <path>", "effect-loop <path>", "stop-effect <handle>",
// "stop-effects", "music <path>", "music-once <path>", "stop-music", "pause-music",
// "resume-music", "music-volume <v>", "effects-volume <v>" (v with two decimals).
class NullAudioDevice : public AudioDevice {
public:
    bool preloadEffect(const std::string& fullPath) override;
    int playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                   float gain) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    bool playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    const std::vector<std::string>& getCalls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    float getMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }

private:
    std::vector<std::string> calls_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    int nextHandle_ = 1;
};

}  // namespace null
}  // namespace engine

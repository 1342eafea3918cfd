#include "backend/null/NullAudioDevice.h"

#include <cstdio>

namespace engine {
namespace null {

namespace {
std::string volumeLine(const char* what, float volume) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %.2f", what, volume);
    return buffer;
}
}  // namespace

bool NullAudioDevice::preloadEffect(const std::string& fullPath) {
    calls_.push_back("preload " + fullPath);
    return true;
}

int NullAudioDevice::playEffect(const std::string& fullPath, bool loop, float, float, float) {
    calls_.push_back((loop ? "effect-loop " : "effect ") + fullPath);
    return nextHandle_++;
}

void NullAudioDevice::stopEffect(int handle) {
    calls_.push_back("stop-effect " + std::to_string(handle));
}

void NullAudioDevice::stopAllEffects() { calls_.push_back("stop-effects"); }

bool NullAudioDevice::playMusic(const std::string& fullPath, bool loop) {
    calls_.push_back((loop ? "music " : "music-once ") + fullPath);
    musicPlaying_ = true;
    return true;
}

void NullAudioDevice::stopMusic() {
    calls_.push_back("stop-music");
    musicPlaying_ = false;
}

void NullAudioDevice::pauseMusic() { calls_.push_back("pause-music"); }
void NullAudioDevice::resumeMusic() { calls_.push_back("resume-music"); }

void NullAudioDevice::setMusicVolume(float volume) {
    musicVolume_ = volume;
    calls_.push_back(volumeLine("music-volume", volume));
}

void NullAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    calls_.push_back(volumeLine("effects-volume", volume));
}

}  // namespace null
}  // namespace engine

// SPDX-License-Identifier: MIT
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

// The first answer for a path is kept, failures included: a file that appears later still counts
// as unplayable. reads_ goes up before the open, so a missing file also counts as one read.
bool NullAudioDevice::isPlayable(const std::string& fullPath) {
    auto known = playable_.find(fullPath);
    if (known != playable_.end()) return known->second;
    ++reads_[fullPath];
    bool ok = false;
    if (FILE* file = std::fopen(fullPath.c_str(), "rb")) {
        ok = true;
        std::fclose(file);
    }
    playable_[fullPath] = ok;
    return ok;
}

int NullAudioDevice::getFileReads(const std::string& fullPath) const {
    auto found = reads_.find(fullPath);
    return found == reads_.end() ? 0 : found->second;
}

bool NullAudioDevice::preloadEffect(const std::string& fullPath) {
    calls_.push_back("preload " + fullPath);
    return isPlayable(fullPath);
}

int NullAudioDevice::playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                float gain) {
    calls_.push_back((loop ? "effect-loop " : "effect ") + fullPath);
    // Only playable effects use up a handle: a good, a missing and another good file give 1, -1
    // and 2. The failed one is still added to effects_.
    int handle = isPlayable(fullPath) ? nextHandle_++ : -1;
    effects_.push_back(EffectCall{fullPath, loop, pitch, pan, gain, handle});
    return handle;
}

void NullAudioDevice::stopEffect(int handle) {
    calls_.push_back("stop-effect " + std::to_string(handle));
}

void NullAudioDevice::stopAllEffects() { calls_.push_back("stop-effects"); }

bool NullAudioDevice::playMusic(const std::string& fullPath, bool loop) {
    calls_.push_back((loop ? "music " : "music-once ") + fullPath);
    // Returns before any music state changes, so after a failed call the earlier music still
    // counts as playing, or paused.
    if (!isPlayable(fullPath)) return false;
    musicPath_ = fullPath;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void NullAudioDevice::stopMusic() {
    calls_.push_back("stop-music");
    // musicLoop_ is left alone, so isMusicLooping() goes on reporting the last music started.
    musicPath_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
}

void NullAudioDevice::pauseMusic() {
    calls_.push_back("pause-music");
    // Without music the pause is recorded but has no effect; playMusic clears the flag as well, so
    // new music never starts paused.
    if (musicPlaying_) musicPaused_ = true;
}

void NullAudioDevice::resumeMusic() {
    calls_.push_back("resume-music");
    musicPaused_ = false;
}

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

// SPDX-License-Identifier: MIT
#include "backend/null/NullAudioDevice.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace null {

namespace {

// Keeps state and a text log in place of sound. Each device call first passes through recordCall
// or sets its volume and then does so; preloadEffect, playEffect and playMusic also ask
// isPlayable, which tries to open the file and caches the answer by path. Effects share one handle
// counter, while music is a path and flags that the stop, pause and resume calls change.
std::string volumeLine(const char* what, float volume) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %.2f", what, volume);
    return buffer;
}

}  // namespace

void NullAudioDevice::recordCall(std::string line) {
    if (record_) calls_.push_back(std::move(line));
}

bool NullAudioDevice::isPlayable(const std::string& fullPath) {
    auto known = playable_.find(fullPath);
    if (known != playable_.end()) return known->second;
    // Counted before the open, so a missing file has one read too. The cached answer keeps the
    // count at 1 however often the path is asked for, even if the file appears later.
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
    recordCall("preload " + fullPath);
    return isPlayable(fullPath);
}

int NullAudioDevice::playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                float gain) {
    recordCall((loop ? "effect-loop " : "effect ") + fullPath);
    // Only a playable file uses up a handle: on a new device, a good, a missing and a good path
    // return 1, -1 and 2.
    int handle = isPlayable(fullPath) ? nextHandle_++ : -1;
    if (record_) effects_.push_back(EffectCall{fullPath, loop, pitch, pan, gain, handle});
    return handle;
}

void NullAudioDevice::stopEffect(int handle) {
    recordCall("stop-effect " + std::to_string(handle));
}

void NullAudioDevice::stopAllEffects() { recordCall("stop-effects"); }

bool NullAudioDevice::playMusic(const std::string& fullPath, bool loop) {
    recordCall((loop ? "music " : "music-once ") + fullPath);
    // A failed start leaves the path and flags of the earlier music as they were.
    if (!isPlayable(fullPath)) return false;
    musicPath_ = fullPath;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void NullAudioDevice::stopMusic() {
    recordCall("stop-music");
    musicPath_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
}

void NullAudioDevice::pauseMusic() {
    recordCall("pause-music");
    // With no music playing the flag stays clear, though the call is still logged.
    if (musicPlaying_) musicPaused_ = true;
}

void NullAudioDevice::resumeMusic() {
    recordCall("resume-music");
    musicPaused_ = false;
}

void NullAudioDevice::setMusicVolume(float volume) {
    musicVolume_ = volume;
    recordCall(volumeLine("music-volume", volume));
}

void NullAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    recordCall(volumeLine("effects-volume", volume));
}

}  // namespace null
}  // namespace engine

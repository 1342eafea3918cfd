// SPDX-License-Identifier: MIT
#include "engine/AudioEngine.h"

#include <algorithm>
#include <memory>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {

namespace {

// Plays music and effects, named by file, through the backend's audio device. Names pass through
// resolve, which caches full paths, and effects also through loadedEffect, which preloads a path
// once. A file that fails is warned about and then skipped until the search paths or the backend
// change. The single instance lives in this slot and is rebuilt for a new backend, so its caches
// match the device in use.
std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

AudioEngine::~AudioEngine() = default;

AudioEngine* AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& slot = instanceSlot();
    Director* director = Director::getInstance();
    const void* backend = director->getBackend();
    unsigned long generation = director->getBackendGeneration();
    // A new director or backend has a new device: what the old one held means nothing now.
    if (!slot || slot->backend_ != backend || slot->generation_ != generation) {
        slot.reset(new AudioEngine());
        slot->backend_ = backend;
        slot->generation_ = generation;
    }
    return slot.get();
}

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

// Looked up on each call, so no device pointer is kept across a change of backend. The methods
// here check the result for null before using it.
AudioDevice* AudioEngine::device() const {
    return Director::getInstance()->getBackend()->audioDevice.get();
}

void AudioEngine::checkSearchPaths() {
    FileUtils* files = FileUtils::getInstance();
    // Root and search paths together form the key, because a change to either can make a name
    // resolve to another file.
    std::vector<std::string> key{files->getResourceRoot()};
    key.insert(key.end(), files->getSearchPaths().begin(), files->getSearchPaths().end());
    if (key == searchKey_) return;
    searchKey_ = key;
    // Bad names get another chance, since the file may be found under the new paths.
    // loadedEffects_ stays as it is, because it is keyed by full path and not by name.
    resolved_.clear();
    badFiles_.clear();
}

void AudioEngine::markBad(const std::string& file, const char* why) {
    Log::warning("sound %s: %s", why, file.c_str());
    // resolve returns an empty path for names in this set without logging, so a missing sound is
    // warned about once and not on each play.
    badFiles_.insert(file);
}

std::string AudioEngine::resolve(const std::string& file) {
    checkSearchPaths();
    if (badFiles_.count(file)) return std::string();
    auto found = resolved_.find(file);
    if (found != resolved_.end()) return found->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        markBad(file, "not found");
        return path;
    }
    resolved_[file] = path;
    return path;
}

std::string AudioEngine::loadedEffect(const std::string& file) {
    std::string path = resolve(file);
    // An empty path means the name is already marked bad, so it goes straight back to the caller.
    if (path.empty() || loadedEffects_.count(path)) return path;
    AudioDevice* audio = device();
    if (!audio || !audio->preloadEffect(path)) {
        markBad(file, "cannot be decoded");
        return std::string();
    }
    loadedEffects_.insert(path);
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = resolve(file);
    AudioDevice* audio = device();
    if (path.empty() || !audio) return;
    if (!audio->playMusic(path, loop)) {
        markBad(file, "cannot be decoded");
        musicFile_.clear();
        return;
    }
    musicFile_ = file;
    Trace::emit("music started " + file);
}

void AudioEngine::stopBackgroundMusic() {
    AudioDevice* audio = device();
    if (audio) audio->stopMusic();
    // The device is told to stop in any case, but the trace line appears only if
    // playBackgroundMusic had started something, so stopping twice traces once.
    if (musicFile_.empty()) return;
    musicFile_.clear();
    Trace::emit("music stopped");
}

void AudioEngine::pauseBackgroundMusic() {
    if (AudioDevice* audio = device()) audio->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (AudioDevice* audio = device()) audio->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    AudioDevice* audio = device();
    return audio && audio->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Held within 0 to 1, so 1.5 becomes 1, and remembered even when there is no device to pass it
    // to.
    musicVolume_ = clamp01(volume);
    if (AudioDevice* audio = device()) audio->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) { loadedEffect(file); }

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    std::string path = loadedEffect(file);
    AudioDevice* audio = device();
    // -1 stands for nothing played; stopEffect ignores negative handles, so callers can pass it
    // back unchecked.
    if (path.empty() || !audio) return -1;
    // Traced as asked: whether the device had a free voice is its own matter, and it frees its
    // voices in real time, so a trace that followed it would differ between identical runs.
    Trace::emit("effect played " + file);
    return audio->playEffect(path, loop, pitch, pan, clamp01(gain));
}

void AudioEngine::stopEffect(int handle) {
    if (handle < 0) return;
    if (AudioDevice* audio = device()) audio->stopEffect(handle);
}

void AudioEngine::stopAllEffects() {
    if (AudioDevice* audio = device()) audio->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clamp01(volume);
    if (AudioDevice* audio = device()) audio->setEffectsVolume(effectsVolume_);
}

}  // namespace engine

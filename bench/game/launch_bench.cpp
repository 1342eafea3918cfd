// SPDX-License-Identifier: MIT
// Launch to the first frame, as a returning player starts the game: the SDL backend opened
// headless (window, software renderer, sound device), the launch (collision images,
// preloaded textures and sounds, the first screen) and its first frame drawn; against
// decoding the very same files bare, with SDL_image and SDL_mixer alone (the images and
// sounds such a launch decodes, recorded from one first), the way the launch does: the
// images on as many threads as it uses, the finish frames read and kept as bytes, a long
// sound read and opened but not decoded. The ratio is what the launch adds to decoding its
// files.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "backend/Backend.h"
#include "backend/null/NullAudioDevice.h"
#include "backend/sdl/SdlAudioDevice.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "shell/AppDelegate.h"
#include "src/base/OrderedJobs.h"

using namespace vandrell;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// Passes every call on and keeps the paths of the files decoded.
class RecordingDecoder : public engine::ImageDecoder {
public:
    RecordingDecoder(std::unique_ptr<engine::ImageDecoder> real, std::vector<std::string>& paths)
        : real_(std::move(real)), paths_(paths) {}
    bool decodeFile(const std::string& fullPath, engine::PixelBuffer& out,
                    std::string& error) override {
        paths_.push_back(fullPath);
        return real_->decodeFile(fullPath, out, error);
    }
    bool decodeMemory(const uint8_t* data, size_t size, engine::PixelBuffer& out,
                      std::string& error) override {
        return real_->decodeMemory(data, size, out, error);
    }
    bool writePng(const std::string& fullPath, const engine::PixelBuffer& pixels,
                  std::string& error) override {
        return real_->writePng(fullPath, pixels, error);
    }

private:
    std::unique_ptr<engine::ImageDecoder> real_;
    std::vector<std::string>& paths_;
};

// A data directory of its own, removed with it.
class DataDir {
public:
    DataDir()
        : path_(fs::temp_directory_path() / ("vandrell_launch_" + std::to_string(::getpid()) +
                                             "_" + std::to_string(next()++))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string writable() const { return path_.string() + "/"; }

private:
    static int& next() {
        static int n = 0;
        return n;
    }
    fs::path path_;
};

// Launches the game on backend and runs its first frame, drawn.
bool launch(std::unique_ptr<engine::Backend> backend, AppDelegate& app, const DataDir& data) {
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(std::move(backend));
    director->getFileUtils()->setResourceRoot(VANDRELL_BENCH_RESOURCE_ROOT);
    director->getFileUtils()->setWritablePath(data.writable());
    if (!app.applicationDidFinishLaunching() || !director->getRunningScene()) return false;
    director->mainLoop(kFrame);
    return true;
}

// What a launch decodes, in its order: the collision images and then the preloaded textures,
// each set side by side; the sounds; the other images (the first screen's) one by one.
struct LaunchFiles {
    std::vector<std::vector<std::string>> batches;
    std::vector<std::string> kept;  // read and kept as their bytes, decoded later
    std::vector<std::string> sounds;
    std::vector<std::string> images;
};

// The recorded paths of the files named, taken out of paths (in the order of names).
std::vector<std::string> takeOut(const std::vector<std::string>& names,
                                 std::vector<std::string>& paths) {
    std::vector<std::string> batch;
    for (const std::string& name : names) {
        const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
        auto found = std::find(paths.begin(), paths.end(), full);
        if (found == paths.end()) continue;
        batch.push_back(full);
        paths.erase(found);
    }
    return batch;
}

// A launch on the null backend (which decodes for real) in data, recording what it decodes.
LaunchFiles filesOfALaunch(const DataDir& data) {
    LaunchFiles files;
    engine::Director::reset();
    std::unique_ptr<engine::Backend> backend = engine::createNullBackend();
    backend->imageDecoder =
        std::make_unique<RecordingDecoder>(std::move(backend->imageDecoder), files.images);
    auto* audio = static_cast<engine::null::NullAudioDevice*>(backend->audioDevice.get());
    {
        AppDelegate app;
        launch(std::move(backend), app, data);
        files.batches.push_back(takeOut(AppDelegate::collisionImageFiles(), files.images));
        files.batches.push_back(takeOut(AppDelegate::preloadedTextureFiles(), files.images));
        for (const std::string& name : AppDelegate::preloadedFinishFiles()) {
            files.kept.push_back(engine::FileUtils::getInstance()->fullPathForFilename(name));
        }
        for (const std::string& call : audio->getCalls()) {
            const std::string preload = "preload ";
            if (call.rfind(preload, 0) == 0) files.sounds.push_back(call.substr(preload.size()));
        }
        engine::Director::reset();
    }
    return files;
}

// A returning player's launch: the settings file exists (the first start writes and syncs
// the defaults, once in a player's life; the launch before the clock runs does that here).
void BM_LaunchToFirstFrame(benchmark::State& state) {
    DataDir data;
    filesOfALaunch(data);
    for (auto _ : state) {
        engine::Director::reset();
        const Clock::time_point start = Clock::now();
        engine::BackendOptions options;
        options.headless = true;
        std::string error;
        std::unique_ptr<engine::Backend> backend = engine::createSdlBackend(options, error);
        AppDelegate app;
        const bool launched = backend && launch(std::move(backend), app, data);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        engine::Director::reset();  // closing the window is no part of the launch
        if (!launched) {
            state.SkipWithError(error.empty() ? "the launch failed" : error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every image decoded and freed, on `threads` threads taking the next file in turn.
void decodeImages(const std::vector<std::string>& images, unsigned threads) {
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i; (i = next++) < images.size();) SDL_FreeSurface(IMG_Load(images[i].c_str()));
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(decode);
    decode();
    for (std::thread& helper : helpers) helper.join();
}

// A short sound decoded; a long one read into memory and opened to see that it decodes.
void loadSound(const std::string& sound) {
    SDL_RWops* file = SDL_RWFromFile(sound.c_str(), "rb");
    const Sint64 size = file ? SDL_RWsize(file) : 0;
    if (size <= Sint64(engine::sdl::SdlAudioDevice::kDecodeWhenPlayedBytes)) {
        if (file) SDL_RWclose(file);
        Mix_FreeChunk(Mix_LoadWAV(sound.c_str()));
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    SDL_RWread(file, bytes.data(), 1, bytes.size());
    SDL_RWclose(file);
    Mix_FreeMusic(Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
}

// The files of a returning player's launch, as above.
void BM_BareDecoding(benchmark::State& state) {
    DataDir data;
    filesOfALaunch(data);
    const LaunchFiles files = filesOfALaunch(data);
    // Chunks come in the device's format: the device the game opens, open before the clock.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        state.SkipWithError("no audio device");
        return;
    }
    const unsigned threads = engine::OrderedJobs::helpersForMachine() + 1;
    size_t images = files.images.size();
    for (const auto& batch : files.batches) images += batch.size();
    for (auto _ : state) {
        for (const auto& batch : files.batches) decodeImages(batch, threads);
        std::vector<std::string> kept;
        for (const std::string& file : files.kept) {
            std::ifstream in(file, std::ios::binary);
            kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        benchmark::DoNotOptimize(kept.data());
        for (const std::string& sound : files.sounds) loadSound(sound);
        decodeImages(files.images, 1);
    }
    state.counters["images"] = double(images);
    state.counters["kept"] = double(files.kept.size());
    state.counters["sounds"] = double(files.sounds.size());
    state.counters["threads"] = double(threads);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_BareDecoding)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    return runWithRatios(argc, argv, {{"BM_LaunchToFirstFrame", "BM_BareDecoding"}});
}

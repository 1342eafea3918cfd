// SPDX-License-Identifier: MIT
// Effects through SDL_mixer on the dummy audio driver: voices are mixed for real, so a burst
// of effects fills them as it would on a sound card.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/sdl/SdlAudioDevice.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of a tone lasting `seconds`.
void writeTone(const std::filesystem::path& file, float seconds, float hertz) {
    const uint32_t rate = 22050;
    const uint32_t samples = uint32_t(seconds * float(rate));
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i) {
        pcm[i] = int16_t(8000.0 * std::sin(6.2831853 * hertz * double(i) / rate));
    }
    const uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(bytes));
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("vandrell-audio-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        coin_ = (dir_ / "coin.wav").string();
        click_ = (dir_ / "click.wav").string();
        writeTone(coin_, 3.0f, 880.0f);  // long enough to outlast the test
        writeTone(click_, 3.0f, 440.0f);
        std::string error;
        device_ = sdl::SdlAudioDevice::open(true, error);
        ASSERT_TRUE(device_) << error;
        voices_ = Mix_AllocateChannels(-1);
        ASSERT_GT(voices_, 0);
    }
    void TearDown() override {
        device_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Plays n effects of file at once; their handles.
    std::vector<int> burst(const std::string& file, int n, bool loop = false) {
        std::vector<int> handles;
        for (int i = 0; i < n; ++i) handles.push_back(device_->playEffect(file, loop, 1, 0, 1));
        return handles;
    }

    std::filesystem::path dir_;
    std::string coin_, click_;
    std::unique_ptr<sdl::SdlAudioDevice> device_;
    int voices_ = 0;
};

TEST_F(SdlAudioDeviceTest, ABurstLongerThanTheVoicesIsHeardToTheLastEffect) {
    const std::vector<int> handles = burst(coin_, voices_ + 8);
    for (int handle : handles) EXPECT_GE(handle, 0);
    EXPECT_EQ(std::set<int>(handles.begin(), handles.end()).size(), handles.size());
    EXPECT_EQ(Mix_Playing(-1), voices_);
    // The newest took over the oldest: stopping the first effects stops nothing now...
    for (int i = 0; i < 8; ++i) device_->stopEffect(handles[size_t(i)]);
    EXPECT_EQ(Mix_Playing(-1), voices_);
    // ...while the ninth still had its voice.
    device_->stopEffect(handles[8]);
    EXPECT_EQ(Mix_Playing(-1), voices_ - 1);
}

TEST_F(SdlAudioDeviceTest, AFullMixerTakesTheOldestVoiceOfTheSameSoundFirst) {
    const std::vector<int> clicks = burst(click_, 2);
    const std::vector<int> coins = burst(coin_, voices_ - 2);
    const int coin = device_->playEffect(coin_, false, 1, 0, 1);
    ASSERT_GE(coin, 0);
    device_->stopEffect(clicks[0]);
    device_->stopEffect(clicks[1]);
    EXPECT_EQ(Mix_Playing(-1), voices_ - 2) << "both clicks still had their voices";
    device_->stopEffect(coins[0]);
    EXPECT_EQ(Mix_Playing(-1), voices_ - 2) << "the oldest coin gave its voice away";
}

TEST_F(SdlAudioDeviceTest, ALoopingEffectKeepsItsVoice) {
    const std::vector<int> loops = burst(click_, voices_, true);
    EXPECT_EQ(device_->playEffect(coin_, false, 1, 0, 1), -1);
    for (int handle : loops) device_->stopEffect(handle);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace

// Preloaded means no file is read when it plays: a long effect kept as its file's bytes and a
// short one decoded at once both play after their files are gone; a long file no decoder
// takes is refused when preloaded, not when first played.
TEST_F(SdlAudioDeviceTest, PreloadedEffectsPlayWithoutTheirFiles) {
    const std::string shortOne = (dir_ / "short.wav").string();
    writeTone(shortOne, 0.2f, 660.0f);
    ASSERT_LT(std::filesystem::file_size(shortOne), sdl::SdlAudioDevice::kDecodeWhenPlayedBytes);
    ASSERT_GT(std::filesystem::file_size(coin_), sdl::SdlAudioDevice::kDecodeWhenPlayedBytes);
    for (const std::string& file : {shortOne, coin_}) {
        ASSERT_TRUE(device_->preloadEffect(file)) << file;
        std::filesystem::remove(file);
        EXPECT_GE(device_->playEffect(file, false, 1, 0, 1), 0) << file;
        EXPECT_GE(device_->playEffect(file, false, 1, 0, 1), 0) << file << ", again";
    }

    const std::string noise = (dir_ / "noise.mp3").string();
    std::ofstream(noise, std::ios::binary) << std::string(200 * 1024, '\x5a');
    EXPECT_FALSE(device_->preloadEffect(noise));
}

// The backend's device opens once the first frame is over: what the launch asked for is
// heard then (the effect not stopped, the music as it was left), and a preloaded file no
// decoder takes is named in a warning. Before that, only files that are not there fail.
TEST(SdlAudioDeviceDeferred, WhatTheFirstFrameAskedForIsHeardOnceItIsOver) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vandrell-deferred-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string tone = (dir / "tone.wav").string();
    const std::string noise = (dir / "noise.mp3").string();
    writeTone(tone, 3.0f, 440.0f);
    std::ofstream(noise, std::ios::binary) << std::string(2048, '\x5a');
    std::vector<std::string> warnings;
    Log::setSink([&warnings](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    auto device = sdl::SdlAudioDevice::openAfterFirstFrame(true);
    EXPECT_TRUE(device->preloadEffect(tone));
    EXPECT_TRUE(device->preloadEffect(noise));
    EXPECT_FALSE(device->preloadEffect((dir / "missing.wav").string()));
    const int kept = device->playEffect(tone, true, 1, 0, 1);
    const int stopped = device->playEffect(tone, true, 1, 0, 1);
    EXPECT_GE(kept, 0);
    EXPECT_NE(kept, stopped);
    device->stopEffect(stopped);
    EXPECT_TRUE(device->playMusic(tone, true));
    device->pauseMusic();
    EXPECT_FALSE(device->isMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing plays before the first frame is over";

    device->firstFrameOver();
    EXPECT_EQ(Mix_Playing(-1), 1) << "the effect still wanted, alone";
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(device->isMusicPlaying()) << "paused, as it was left";
    device->resumeMusic();
    EXPECT_TRUE(device->isMusicPlaying());
    device->stopEffect(kept);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(noise), std::string::npos) << warnings[0];
    Log::setSink(nullptr);
    device.reset();
    std::filesystem::remove_all(dir);
}

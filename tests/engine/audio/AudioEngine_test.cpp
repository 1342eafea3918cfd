// SPDX-License-Identifier: MIT
// Audio: what the game asks for reaches the device (recorded by the null one), traces name
// the files, and a missing or broken sound warns once and is not looked for again.
#include "EngineTest.h"

#include <cstdlib>

#include "backend/null/NullAudioDevice.h"
#include "backend/sdl/SdlAudioDevice.h"
#include "engine/AudioEngine.h"

using namespace engine;

class AudioEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioEngine::destroyInstance();
        files()->setSearchPaths({"res", "fonts", "data"});
        writeFile("res/sound/button_1.mp3", "ID3 pretend mp3");
        writeFile("res/sound/menu_loop.mp3", "ID3 pretend mp3");
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        EngineTest::TearDown();
    }
    AudioEngine* audio() { return AudioEngine::getInstance(); }
    null::NullAudioDevice* device() {
        return static_cast<null::NullAudioDevice*>(director()->getBackend()->audioDevice.get());
    }
    std::string full(const std::string& name) { return path("res/" + name); }
};

TEST_F(AudioEngineTest, EffectsAndMusicReachTheDeviceAndAreTraced) {
    int handle = audio()->playEffect("sound/button_1.mp3");
    EXPECT_GE(handle, 0);
    audio()->playBackgroundMusic("sound/menu_loop.mp3", true);
    audio()->stopBackgroundMusic();
    audio()->stopBackgroundMusic();  // nothing playing: no second trace

    std::vector<std::string> expected{"preload " + full("sound/button_1.mp3"),
                                      "effect " + full("sound/button_1.mp3"),
                                      "music " + full("sound/menu_loop.mp3"), "stop-music",
                                      "stop-music"};
    EXPECT_EQ(device()->getCalls(), expected);
    const auto& effect = device()->getEffectCalls().at(0);
    EXPECT_FALSE(effect.loop);
    EXPECT_FLOAT_EQ(effect.pitch, 1.0f);
    EXPECT_FLOAT_EQ(effect.pan, 0.0f);
    EXPECT_FLOAT_EQ(effect.gain, 1.0f);
    EXPECT_EQ(traces_, (std::vector<std::string>{"trace: effect played sound/button_1.mp3",
                                                 "trace: music started sound/menu_loop.mp3",
                                                 "trace: music stopped"}));
}

TEST_F(AudioEngineTest, PreloadedEffectsLoadOnceAndVolumesAreClamped) {
    audio()->preloadEffect("sound/button_1.mp3");
    audio()->playEffect("sound/button_1.mp3");
    audio()->playEffect("sound/button_1.mp3", true);
    audio()->setEffectsVolume(2.0f);
    audio()->setBackgroundMusicVolume(-1.0f);
    audio()->stopAllEffects();
    std::vector<std::string> expected{"preload " + full("sound/button_1.mp3"),
                                      "effect " + full("sound/button_1.mp3"),
                                      "effect-loop " + full("sound/button_1.mp3"),
                                      "effects-volume 1.00", "music-volume 0.00",
                                      "stop-effects"};
    EXPECT_EQ(device()->getCalls(), expected);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
}

TEST_F(AudioEngineTest, AMissingSoundWarnsOnceAndIsNotLookedForAgain) {
    EXPECT_EQ(audio()->playEffect("sound/nothing.mp3"), -1);
    audio()->playEffect("sound/nothing.mp3");
    audio()->preloadEffect("sound/nothing.mp3");
    audio()->playBackgroundMusic("sound/no_loop.mp3");
    EXPECT_TRUE(device()->getCalls().empty());
    EXPECT_EQ(countLogs("sound/nothing.mp3"), 1);
    EXPECT_EQ(countLogs("sound/no_loop.mp3"), 1);
    EXPECT_TRUE(traces_.empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    // Later plays do not go back to the disk, so a file appearing now stays unplayed ...
    writeFile("res/sound/nothing.mp3", "ID3");
    audio()->playEffect("sound/nothing.mp3");
    EXPECT_TRUE(device()->getCalls().empty());
    // ... until the search paths change (a new resource set is a new start).
    files()->setSearchPaths({"res"});
    EXPECT_GE(audio()->playEffect("sound/nothing.mp3"), 0);

    // Other sounds are unaffected.
    EXPECT_GE(audio()->playEffect("sound/button_1.mp3"), 0);
}

TEST_F(AudioEngineTest, ANewDirectorStartsAfresh) {
    audio()->playEffect("sound/gone.mp3");
    EXPECT_EQ(countLogs("sound/gone.mp3"), 1);
    Director::reset();
    director()->setBackend(createNullBackend());
    files()->setResourceRoot(dir_.string());
    files()->setSearchPaths({"res", "fonts", "data"});
    writeFile("res/sound/gone.mp3", "ID3");
    EXPECT_GE(audio()->playEffect("sound/gone.mp3"), 0);
}

// A program that plays on the null backend for long (the level proof) has it keep no record:
// the sounds behave as before, the game still traces them, and nothing piles up.
TEST_F(AudioEngineTest, ANullBackendMadeNotToRecordPlaysAsBeforeAndKeepsNothing) {
    BackendOptions options;
    options.recordCalls = false;
    director()->setBackend(createNullBackend(options));
    AudioEngine::destroyInstance();
    EXPECT_GE(audio()->playEffect("sound/button_1.mp3"), 0);
    EXPECT_EQ(audio()->playEffect("sound/nothing.mp3"), -1);
    audio()->playBackgroundMusic("sound/menu_loop.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->setEffectsVolume(0.5f);
    audio()->stopAllEffects();
    EXPECT_TRUE(device()->getCalls().empty());
    EXPECT_TRUE(device()->getEffectCalls().empty());
    EXPECT_EQ(traces_, (std::vector<std::string>{"trace: effect played sound/button_1.mp3",
                                                 "trace: music started sound/menu_loop.mp3"}));
}

// A device whose voices are all busy (as a real one may be during a burst of coins).
class BusyAudioDevice : public null::NullAudioDevice {
public:
    int playEffect(const std::string&, bool, float, float, float) override { return -1; }
};

// The trace says what the game asked for: identical runs must trace the same, whatever the
// device's voices were doing at the time.
TEST_F(AudioEngineTest, AnEffectWithoutAFreeVoiceIsStillTraced) {
    director()->getBackend()->audioDevice = std::make_unique<BusyAudioDevice>();
    AudioEngine::destroyInstance();
    EXPECT_EQ(audio()->playEffect("sound/button_1.mp3"), -1);
    EXPECT_EQ(audio()->playEffect("sound/button_1.mp3"), -1);
    EXPECT_EQ(std::count(traces_.begin(), traces_.end(), "trace: effect played sound/button_1.mp3"),
              2);
    EXPECT_EQ(countLogs("button_1"), 0) << "a busy device is no fault of the file";
}

// The real device, on SDL's dummy audio driver: decodes for real, so an undecodable file
// fails, once.
TEST_F(AudioEngineTest, SdlDeviceRejectsAnUndecodableFile) {
    std::string error;
    auto sdl = sdl::SdlAudioDevice::open(true, error);
    if (!sdl) GTEST_SKIP() << "no SDL audio: " << error;

    // 0.1 s of silence as a WAV file.
    std::string wav("RIFF\0\0\0\0WAVEfmt ", 16);
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t samples = 2205;
    wav += u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16);
    wav += "data" + u32(samples * 2) + std::string(samples * 2, '\0');
    wav.replace(4, 4, u32(uint32_t(wav.size() - 8)));
    writeFile("res/sound/quiet.wav", wav);
    writeFile("res/sound/broken.mp3", "this is not a sound");

    EXPECT_TRUE(sdl->preloadEffect(full("sound/quiet.wav")));
    EXPECT_GE(sdl->playEffect(full("sound/quiet.wav"), false, 1, 0, 1), 0);
    EXPECT_FALSE(sdl->preloadEffect(full("sound/broken.mp3")));
    EXPECT_EQ(sdl->playEffect(full("sound/broken.mp3"), false, 1, 0, 1), -1);
    EXPECT_FALSE(sdl->playMusic(full("sound/broken.mp3"), true));
    EXPECT_TRUE(sdl->playMusic(full("sound/quiet.wav"), true));
    EXPECT_TRUE(sdl->isMusicPlaying());
    sdl->pauseMusic();
    EXPECT_FALSE(sdl->isMusicPlaying());
    sdl->stopMusic();
    sdl->stopAllEffects();

    // Through the engine: one warning naming the file, and no second try.
    director()->getBackend()->audioDevice = std::move(sdl);
    AudioEngine::destroyInstance();
    audio()->playEffect("sound/broken.mp3");
    audio()->playEffect("sound/broken.mp3");
    EXPECT_EQ(countLogs("warning: sound cannot be decoded: sound/broken.mp3"), 1);
    EXPECT_GE(audio()->playEffect("sound/quiet.wav"), 0);
}

// SPDX-License-Identifier: MIT
#pragma once

#include "play/Coin.h"

#include "EngineTest.h"
#include "backend/null/NullAudioDevice.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace vandrell {

// The engine's fixture (fresh director on the null backend, a private temporary folder,
// captured log lines) with "res" and "data" in that folder as the search paths, a 20 x 20
// coin image, the coin sound and a plain node standing in for the world container.
class CoinFixture : public EngineTest {
protected:
    static constexpr int kCoinImageSize = 20;

    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(dir_ / "res" / "sound");
        std::filesystem::create_directories(dir_ / "data");
        files()->setSearchPaths({"res", "data"});
        writeCoinImage();
        writeFile("res/sound/coin_collect.mp3", "not really an mp3");
        container_ = engine::Node::create();
    }

    void TearDown() override {
        container_.reset();
        EngineTest::TearDown();
    }

    // Writes a pattern file into "data".
    void writePattern(const std::string& name, const std::string& content) const {
        writeFile("data/" + name, content);
    }

    // A pattern read from a file written just now; the fixture holds the reference.
    engine::RefPtr<Coin> pattern(const std::string& content, const std::string& name = "coin_t") {
        writePattern(name, content);
        return engine::adopt(Coin::createWithFileName(name));
    }

    // Effects played so far.
    std::vector<std::string> effects() const {
        auto* device = static_cast<engine::null::NullAudioDevice*>(
            engine::Director::getInstance()->getBackend()->audioDevice.get());
        std::vector<std::string> out;
        for (const std::string& call : device->getCalls()) {
            if (call.rfind("effect ", 0) == 0) out.push_back(call);
        }
        return out;
    }

    engine::RefPtr<engine::Node> container_;

private:
    void writeCoinImage() const {
        engine::PixelBuffer pixels;
        pixels.width = kCoinImageSize;
        pixels.height = kCoinImageSize;
        pixels.rgba.assign(static_cast<size_t>(kCoinImageSize * kCoinImageSize * 4), 255);
        std::string error;
        auto* decoder = engine::Director::getInstance()->getBackend()->imageDecoder.get();
        ASSERT_TRUE(decoder->writePng(path("res/icon_coin_small.png"), pixels, error)) << error;
    }
};

// The one effect line a collected coin leaves.
inline bool isCoinSound(const std::string& call) {
    const std::string tail = "sound/coin_collect.mp3";
    return call.size() > tail.size() &&
           call.compare(call.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace vandrell

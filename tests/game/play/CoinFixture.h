// SPDX-License-Identifier: MIT
#pragma once

#include "Coin.h"

#include "backend/Backend.h"
#include "backend/null/NullAudioDevice.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Fresh director on the null backend with a private resource root ("res" and "data" under a
// temporary folder), a 20 x 20 coin image, the coin sound, captured log lines and a plain node
// standing in for the world container.
class CoinFixture : public ::testing::Test {
protected:
    static constexpr int kCoinImageSize = 20;

    void SetUp() override {
        engine::Director::reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root_ = std::filesystem::temp_directory_path() /
                ("vandrell_coin_tests_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "res" / "sound");
        std::filesystem::create_directories(root_ / "data");
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            logs_.push_back(std::string(engine::Log::levelName(level)) + ": " + line);
        });
        engine::Director::getInstance()->setBackend(engine::createNullBackend());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(root_.string());
        files->setSearchPaths({"res", "data"});
        files->setWritablePath(root_.string() + "/");
        writeCoinImage();
        writeFile("res/sound/coin_collect.mp3", "not really an mp3");
        container_ = engine::Node::create();
    }

    void TearDown() override {
        container_.reset();
        engine::Director::reset();
        engine::Log::setSink(nullptr);
        std::filesystem::remove_all(root_);
    }

    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream out(root_ / name, std::ios::binary);
        out << content;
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

    int countLogs(const std::string& needle) const {
        int n = 0;
        for (const std::string& line : logs_) n += line.find(needle) != std::string::npos;
        return n;
    }

    std::filesystem::path root_;
    std::vector<std::string> logs_;
    engine::RefPtr<engine::Node> container_;

private:
    void writeCoinImage() const {
        engine::PixelBuffer pixels;
        pixels.width = kCoinImageSize;
        pixels.height = kCoinImageSize;
        pixels.rgba.assign(static_cast<size_t>(kCoinImageSize * kCoinImageSize * 4), 255);
        std::string error;
        auto* decoder = engine::Director::getInstance()->getBackend()->imageDecoder.get();
        ASSERT_TRUE(decoder->writePng((root_ / "res" / "icon_coin_small.png").string(), pixels,
                                      error))
            << error;
    }
};

// The one effect line a collected coin leaves.
inline bool isCoinSound(const std::string& call) {
    const std::string tail = "sound/coin_collect.mp3";
    return call.size() > tail.size() &&
           call.compare(call.size() - tail.size(), tail.size(), tail) == 0;
}

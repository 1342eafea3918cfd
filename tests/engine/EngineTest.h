// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/null/NullRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"

// Fresh director on the null backend, a private temporary folder as resource root and
// writable path, and captured log and trace lines.
class EngineTest : public ::testing::Test {
protected:
    // Derived fixtures call this before their own setup, because director() and files() must
    // already point at the fresh backend and folder.
    void SetUp() override {
        engine::Director::reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized and typed gtest names contain '/', which would nest folders, and TearDown
        // would then remove just the innermost one.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The test name keeps cases apart and the process id keeps parallel runs of the same case
        // apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("vandrell_engine_tests_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The sinks capture this, so TearDown must clear them before the fixture dies. Lines are
        // stored as "level: text", which lets a test search for the level too.
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            logs_.push_back(std::string(engine::Log::levelName(level)) + ": " + line);
        });
        engine::Trace::setEnabled(true);
        engine::Trace::setSink([this](const std::string& line) { traces_.push_back(line); });
        director()->setBackend(engine::createNullBackend());
        files()->setResourceRoot(dir_.string());
        files()->setWritablePath(dir_.string());
    }

    // The director goes first, while the sinks and their vectors still exist, so anything logged
    // during its destruction has somewhere to go.
    void TearDown() override {
        engine::Director::reset();
        engine::Log::setSink(nullptr);
        engine::Trace::setSink(nullptr);
        engine::Trace::setEnabled(false);
        std::filesystem::remove_all(dir_);
    }

    engine::Director* director() { return engine::Director::getInstance(); }
    engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    engine::null::NullRenderer* renderer() {
        // The cast is unchecked and holds just as long as the backend set in SetUp is the null
        // one.
        return static_cast<engine::null::NullRenderer*>(director()->getBackend()->renderer.get());
    }

    // Runs a new empty scene and returns it.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    // Steps n frames of dt seconds.
    void step(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) director()->mainLoop(dt);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void writeFile(const std::string& name, const std::string& content) const;
    std::string readFile(const std::string& name) const;
    int countLogs(const std::string& needle) const {
        int n = 0;
        // Counts matching lines, not occurrences: a line holding the needle twice adds 1.
        for (const auto& line : logs_) n += line.find(needle) != std::string::npos;
        return n;
    }

    std::filesystem::path dir_;
    std::vector<std::string> logs_;
    std::vector<std::string> traces_;
};

#include <fstream>
#include <sstream>

inline void EngineTest::writeFile(const std::string& name, const std::string& content) const {
    std::filesystem::path p = dir_ / name;
    // Creates missing parents, so a name such as "res/sound/a.mp3" needs no preparation.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string EngineTest::readFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

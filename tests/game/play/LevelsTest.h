// SPDX-License-Identifier: MIT
#pragma once

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vandrell {

// Fresh director on the null backend, resources from the built resource root, and the log
// captured so that tests can look for the error lines.
class LevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            logs_.push_back(std::string(engine::Log::levelName(level)) + ": " + line);
        });
        engine::Director::getInstance()->setBackend(engine::createNullBackend());
        useResourceRoot(VANDRELL_TEST_RESOURCE_ROOT);
    }

    void TearDown() override {
        containers_.clear();  // sprites go before the director and its caches
        engine::Director::reset();
        engine::Log::setSink(nullptr);
    }

    static void useResourceRoot(const std::string& root) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(root);
        files->setSearchPaths({"res", "fonts", "data"});
    }

    // Log lines of a level ("error", "warning") that contain needle.
    int countLogs(const std::string& level, const std::string& needle) const {
        int n = 0;
        for (const std::string& line : logs_) {
            n += line.rfind(level + ":", 0) == 0 && line.find(needle) != std::string::npos;
        }
        return n;
    }

    // A plain node that stays alive for the test, like the scene's world container.
    engine::Node* makeContainer() {
        containers_.emplace_back(engine::Node::create());
        return containers_.back().get();
    }

    std::vector<std::string> logs_;
    std::vector<engine::RefPtr<engine::Node>> containers_;
};

}  // namespace vandrell

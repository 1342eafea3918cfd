// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"

// The resource root the build wrote, opened the way the game opens it: a fresh director on
// the null backend, the root's "res", "fonts" and "data" as search paths.
class ResourceRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::Director::getInstance()->setBackend(engine::createNullBackend());
        files()->setResourceRoot(root());
        files()->setSearchPaths({"res", "fonts", "data"});
    }
    void TearDown() override { engine::Director::reset(); }

    static std::string root() { return VANDRELL_RESOURCE_ROOT; }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    // Non-comment lines of the manifest: paths relative to the root ("res/tower/0.png").
    static std::vector<std::string> manifest() {
        std::ifstream in(VANDRELL_MANIFEST);
        std::vector<std::string> names;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            names.push_back(line);
        }
        return names;
    }

    // The manifest's entries under one folder, without the folder ("tower/0.png").
    static std::vector<std::string> manifestUnder(const std::string& folder) {
        std::vector<std::string> names;
        for (const std::string& n : manifest()) {
            if (n.rfind(folder + "/", 0) == 0) names.push_back(n.substr(folder.size() + 1));
        }
        return names;
    }

    static bool endsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    // Decodes an image by the name the game uses; the image is empty when decoding failed.
    static engine::RefPtr<engine::Image> image(const std::string& name) {
        engine::RefPtr<engine::Image> img(engine::Image::create());
        img->initWithImageFile(name);
        return img;
    }

    static std::string readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

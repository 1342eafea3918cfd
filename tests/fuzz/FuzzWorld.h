// SPDX-License-Identifier: MIT
#pragma once

// What every fuzz harness needs once per process: a director on the null backend, a private
// folder as resource root and writable path, and silent logs (a harness runs millions of
// inputs; a warning per input would be most of the work).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace vandrell {

class FuzzWorld {
public:
    static FuzzWorld& get() {
        static FuzzWorld world;
        return world;
    }

    // Writes size bytes of data as the resource (or data) file name; returns its full path.
    std::string write(const std::string& name, const uint8_t* data, size_t size) const {
        std::filesystem::path file = dir_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        return file.string();
    }
    const std::filesystem::path& dir() const { return dir_; }

    // Aborts the run, so libFuzzer keeps the input that broke an invariant.
    static void require(bool holds, const char* what) {
        if (holds) return;
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }

private:
    FuzzWorld() {
        dir_ = std::filesystem::temp_directory_path() /
               ("vandrell-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        engine::Director* director = engine::Director::getInstance();
        director->setBackend(engine::createNullBackend());
        director->getFileUtils()->setResourceRoot(dir_.string());
        director->getFileUtils()->setWritablePath(dir_.string());
    }
    ~FuzzWorld() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path dir_;
};

}  // namespace vandrell

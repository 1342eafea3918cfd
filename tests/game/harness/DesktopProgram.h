// SPDX-License-Identifier: MIT
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

namespace vandrell {

// The desktop program run as a player runs it (headless), and the files it leaves behind.
namespace desktop {

// "<type> <key>=<value>" lines of a settings file, by key.
inline std::map<std::string, std::string> readSettings(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
        size_t equals = line.find('=');
        if (space == std::string::npos || equals == std::string::npos) continue;
        out[line.substr(space + 1, equals - space - 1)] = line.substr(equals + 1);
    }
    return out;
}

// A fresh folder for one test's runs of the program, with an empty "data" folder inside for
// the settings; unique per process, so side-by-side runs never share one.
inline std::filesystem::path freshDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vandrell-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    return dir;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

#ifdef VANDRELL_EXECUTABLE
// Runs the desktop program headless with args; returns its exit status (-1 if it did not
// exit) and appends what it printed to output.
inline int runVandrell(const std::string& args, std::string& output) {
    std::string command = "'" VANDRELL_EXECUTABLE "' --headless " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace desktop

}  // namespace vandrell

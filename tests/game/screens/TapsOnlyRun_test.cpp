// SPDX-License-Identifier: MIT
// The desktop program from a fresh data directory, by taps alone: from the menu through the
// level select, the shop (buying the plane) and the tutorial into a run that starts hanging
// from the plane; then what the settings file holds once the program has ended.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/DesktopProgram.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

// Where a player taps, in design points (1136 x 640, y up).
const char* const kScript =
    "10 tap 1078.4 57.6   # the menu's play button (a 96-point image in the bottom-right corner)\n"
    "20 tap 140 140       # level 1, the first tile of the level select\n"
    "30 tap 908.8 320     # the shop's plane, fourth of its items\n"
    "40 tap 1078.4 57.6   # the shop's play button: level 1 goes through the tutorial\n"
    "50 tap 1078.4 57.6   # the tutorial's play button\n";

std::vector<std::string> traceLines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    }
    return lines;
}

TEST(TapsOnlyRun, FromTheMenuThroughTheShopAndTheTutorialToARunWithThePlane) {
    const fs::path dir = fs::temp_directory_path() /
                         ("vandrell-tapsonly-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "run.script") << kScript;
    std::string output;
    int status = desktop::runVandrell(
        "--data-dir '" + (dir / "data").string() + "' --seed 3 --trace --frames 400 --script '" +
            (dir / "run.script").string() + "'",
        output);
    ASSERT_EQ(status, 0) << output;

    EXPECT_EQ(traceLines(output, "trace: scene replaced "),
              (std::vector<std::string>{"menu", "shop", "tutorial", "gameplay"}))
        << output;
    EXPECT_NE(output.find("trace: effect played sound/select_power_up_plane.mp3"),
              std::string::npos);
    EXPECT_NE(output.find("trace: rope held 6"), std::string::npos) << output;  // the plane
    int collected = 0;
    for (const std::string& effect : traceLines(output, "trace: effect played ")) {
        collected += effect == "sound/coin_collect.mp3";
    }
    auto keys = desktop::readSettings(desktop::readFile(dir / "data" / "settings.txt"));
    EXPECT_EQ(keys["IPLANE"], "false");
    EXPECT_EQ(keys["C_COIN"], std::to_string(100 - 50 + collected));
    EXPECT_EQ(keys["Level_Select"], "1");
    fs::remove_all(dir);
}

}  // namespace

}  // namespace vandrell

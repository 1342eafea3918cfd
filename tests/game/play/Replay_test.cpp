// SPDX-License-Identifier: MIT
// Replays: the desktop program run twice with the same seed and input goes the same way in
// every frame, by the state hash it prints after each one (--trace-hash): the bodies, every
// node of the scene and the settings. tests/checks/compare-trace-hash.sh compares two builds
// (Release against the sanitizers) the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "harness/DesktopProgram.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

#ifdef VANDRELL_EXECUTABLE

// The "hash <frame> <hex>" lines of one run from a fresh data folder.
std::vector<std::string> hashes(const fs::path& dir, const std::string& args) {
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    std::string output;
    const int status = desktop::runVandrell(
        "--trace-hash --data-dir '" + (dir / "data").string() + "' " + args, output);
    EXPECT_EQ(status, 0) << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("hash ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

size_t distinct(const std::vector<std::string>& lines) {
    std::vector<std::string> values;
    for (const std::string& line : lines) values.push_back(line.substr(line.rfind(' ') + 1));
    std::sort(values.begin(), values.end());
    return size_t(std::unique(values.begin(), values.end()) - values.begin());
}

TEST(Replay, TheSameSeedAndInputGiveTheSameStateInEveryFrame) {
    const fs::path dir = desktop::freshDir("replay");
    const std::string scripted = "--frames 760 --script '" VANDRELL_CHECKS_DIR "/level-one.script'";
    const std::vector<std::string> first = hashes(dir, "--seed 3 " + scripted);
    ASSERT_EQ(first.size(), 760u);
    EXPECT_EQ(hashes(dir, "--seed 3 " + scripted), first);
    // The hash follows the state: it moves from frame to frame, and another seed lays out
    // another run.
    EXPECT_GT(distinct(first), 400u);
    EXPECT_NE(hashes(dir, "--seed 4 " + scripted), first);

    // A monkey on every screen, with its relaunches, repeats itself too.
    const std::vector<std::string> monkey = hashes(dir, "--seed 5 --monkey 150");
    EXPECT_GT(monkey.size(), 1000u);
    EXPECT_EQ(hashes(dir, "--seed 5 --monkey 150"), monkey);
    fs::remove_all(dir);
}

#endif

}  // namespace

}  // namespace vandrell

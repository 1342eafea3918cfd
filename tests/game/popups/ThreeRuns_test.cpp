// SPDX-License-Identifier: MIT
// Three runs that end, played through the desktop program from a fresh install with taps
// only: the third ended run offers the rate popup, the player answers it, and the settings
// file the program leaves behind has counted the runs and kept the answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness/DesktopProgram.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

#ifdef VANDRELL_EXECUTABLE

// Design points (y up) of what the player taps.
constexpr const char* kPlay = "1078 58";         // the play button of the menu, shop, tutorial
constexpr const char* kLevelOne = "140 140";     // level 1 in the level select
constexpr const char* kOverReplay = "681 160";   // replay on the game-over popup
constexpr const char* kOverExit = "454 160";     // exit on the game-over popup
constexpr const char* kRate = "710 253";         // "Rate" on the rate popup

// Each run is left alone and falls (its popup comes about 300 frames after it starts); the
// replay tap waits for the popup with room to spare.
std::string threeRunsScript() {
    std::string s;
    auto tap = [&](int frame, const char* at) {
        s += std::to_string(frame) + " tap " + at + "\n";
    };
    tap(40, kPlay);       // main menu: the level select
    tap(70, kLevelOne);   // the shop for level 1
    tap(100, kPlay);      // level 1 goes through the tutorial
    tap(130, kPlay);      // run 1
    tap(500, kOverReplay);
    tap(530, kPlay);
    tap(560, kPlay);      // run 2
    tap(930, kOverReplay);
    tap(960, kPlay);
    tap(990, kPlay);      // run 3: its popup offers the rate popup
    tap(1360, kRate);
    tap(1390, kOverExit);
    return s;
}

TEST(ThreeRuns, TheThirdEndedRunAsksForARatingOnce) {
    const fs::path dir = desktop::freshDir("threeruns");
    const fs::path script = dir / "three.script";
    std::ofstream(script) << threeRunsScript();
    std::string output;
    const int status = desktop::runVandrell("--seed 3 --trace --frames 1420 --data-dir '" +
                                                (dir / "data").string() + "' --script '" +
                                                script.string() + "'",
                                            output);
    ASSERT_EQ(status, 0) << output;
    // Every screen in order: three runs through the shop and the tutorial, and the rate
    // popup closed by its answer, so the exit tap reached the game-over popup beneath.
    std::vector<std::string> scenes;
    int falls = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::string replaced = "trace: scene replaced ";
        if (line.rfind(replaced, 0) == 0) scenes.push_back(line.substr(replaced.size()));
        falls += line == "trace: effect played sound/die.mp3";
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"menu", "shop", "tutorial", "gameplay", "shop",
                                                "tutorial", "gameplay", "shop", "tutorial",
                                                "gameplay", "menu"}))
        << output;
    EXPECT_EQ(falls, 3);
    std::map<std::string, std::string> keys =
        desktop::readSettings(desktop::readFile(dir / "data" / "settings.txt"));
    EXPECT_EQ(keys["GameEndCount"], "3");
    EXPECT_EQ(keys["IsRateApp"], "true");
    EXPECT_EQ(keys["Level_Select"], "1");
    fs::remove_all(dir);
}

#endif

}  // namespace

}  // namespace vandrell

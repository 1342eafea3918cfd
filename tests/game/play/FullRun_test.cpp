// SPDX-License-Identifier: MIT
// Whole runs of level 1 as a player makes them, and what they leave in the settings file once
// the game has ended: the autoplay pilot through the harness, then the same taps through the
// desktop program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "harness/DesktopProgram.h"
#include "harness/GamePlayTestAccess.h"
#include "harness/TouchLog.h"
#include "pilot/Autoplay.h"
#include "play/EndGameTest.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

// The runs below are replays: one fixed seed, so the level and the coins are the same each time,
// and the pilot's own aiming errors drawn the same way.
constexpr const char* kSeed = "3";
constexpr uint32_t kPilotErrors = 3;

using desktop::readFile;
using desktop::readSettings;
using desktop::runVandrell;

class FullRun : public EndGameTest {
protected:
    void SetUp() override {
        EndGameTest::SetUp();
        dir_ = desktop::freshDir(
            "fullrun-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override {
        EndGameTest::TearDown();
        fs::remove_all(dir_);
    }

    fs::path dir_;
};

// What a player expects after winning level 1 at the first try in t seconds.
void expectWonLevelOne(const std::map<std::string, std::string>& keys, int seconds, int coins) {
    EXPECT_EQ(keys.at("FirstOpenApp"), "true");
    EXPECT_EQ(keys.at("C_COIN"), std::to_string(100 + coins));
    EXPECT_EQ(keys.at("Score_1"), std::to_string(seconds));
    EXPECT_EQ(keys.at("LevelOpen"), "2");
    for (const char* token : {"ICOINX2", "IMAGNET", "IREBOUND", "IPLANE"}) {
        if (keys.count(token)) {
            EXPECT_EQ(keys.at(token), "false") << token;
        }
    }
}

TEST_F(FullRun, AWonRunStoresItsTimeTheNextLevelAndTheCoins) {
    game().setOption("seed", kSeed);
    game().setOption("scene", "gameplay");
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    TouchLog touches;
    touches.install();
    {
        Autoplay autoplay(kPilotErrors, 1, false);  // plays until the run is over
        autoplay.start();
        ASSERT_GE(stepUntil([&] { return scene->hasWon() || scene->hasLost(); }, 60 * 60), 0);
    }
    ASSERT_TRUE(scene->hasWon()) << "the pilot fell at " << scene->getElapsedTime() << " s";
    const int seconds = int(scene->getElapsedTime());
    const int coins = GamePlayTestAccess(scene).getRunCoins();
    const unsigned long wonAt = engine::Director::getInstance()->getTotalFrames();
    game().stepSeconds(4.0f);
    GameWinLayer* popup = game().find<GameWinLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSeconds(), seconds);
    EXPECT_EQ(popup->getCoins(), coins);
    game().shutdown();
    expectWonLevelOne(readSettings(game().storeFile()), seconds, coins);

    // The same taps through the desktop program, which ends after the popup.
    const fs::path script = dir_ / "win.script";
    std::ofstream(script) << touches.script();
    std::string output;
    int status = runVandrell("--data-dir '" + (dir_ / "data").string() + "' --seed " + kSeed +
                                 " --scene gameplay --level 1 --trace --frames " + std::to_string(wonAt + 240) +
                                 " --script '" + script.string() + "'",
                             output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("trace: effect played sound/win.mp3"), std::string::npos) << output;
    expectWonLevelOne(readSettings(readFile(dir_ / "data" / "settings.txt")), seconds, coins);
}

TEST_F(FullRun, AFallStoresNoTimeAndOpensNothing) {
    game().setOption("seed", kSeed);
    game().setOption("scene", "gameplay");
    ASSERT_TRUE(game().launch());
    GamePlayScene* scene = game().find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(stepUntil([&] { return scene->hasLost(); }), 0);
    // The figure may pass through a pattern on its way down.
    const std::string balance = std::to_string(100 + GamePlayTestAccess(scene).getRunCoins());
    game().stepSeconds(2.1f);
    ASSERT_NE(game().find<GameOverLayer>(), nullptr);
    game().shutdown();
    auto expectFallen = [&](const std::map<std::string, std::string>& keys) {
        EXPECT_EQ(keys.at("FirstOpenApp"), "true");
        EXPECT_EQ(keys.at("C_COIN"), balance);
        EXPECT_EQ(keys.count("Score_1"), 0u);
        EXPECT_EQ(keys.count("LevelOpen"), 0u);
    };
    expectFallen(readSettings(game().storeFile()));

    std::string output;
    int status = runVandrell("--data-dir '" + (dir_ / "data").string() + "' --seed " + kSeed +
                                 " --scene gameplay --trace --frames 300",
                             output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("trace: effect played sound/die.mp3"), std::string::npos) << output;
    EXPECT_NE(output.find("trace: music started sound/over_loop.mp3"), std::string::npos);
    expectFallen(readSettings(readFile(dir_ / "data" / "settings.txt")));
}

}  // namespace

}  // namespace vandrell

// SPDX-License-Identifier: MIT
// The game playing itself through the harness: from the main menu of a fresh install the
// autoplay chooses a city, passes the shop and the tutorial and wins the run, with a
// person's limits on every touch; and a recorded autoplay session, replayed through the
// desktop program, ends with the same results in the settings file.
#include "pilot/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "harness/DesktopProgram.h"
#include "harness/GameTest.h"
#include "harness/TouchLog.h"
#include "pilot/PilotHand.h"
#include "play/GamePlayScene.h"
#include "screens/MainMenuScene.h"
#include "screens/ShopScene.h"

namespace vandrell {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> traceLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("trace: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// Whole frames of the game's 1/60 s.
constexpr unsigned long kReactionFrames = 9;
constexpr unsigned long kGapFrames = 15;

class AutoplayTest : public GameTest {
protected:
    // Steps until pred holds or frames have run; false on timeout. Notes the frame in which
    // the pilot decided on each touch (its finger turned busy).
    template <typename Pred>
    bool stepUntil(const Autoplay& autoplay, Pred pred, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            const bool busy = autoplay.pilot().hand().busy();
            game().step(1);
            if (!busy && autoplay.pilot().hand().busy()) {
                decided_.push_back(engine::Director::getInstance()->getTotalFrames());
            }
        }
        return pred();
    }

    std::vector<unsigned long> decided_;
};

}  // namespace

TEST_F(AutoplayTest, FromTheMenuItWinsTheFirstCityLikeAPerson) {
    ASSERT_TRUE(game().launch());
    ::testing::internal::CaptureStdout();
    TouchLog touches;
    touches.install();
    Autoplay autoplay(5, 0, false);
    autoplay.start();
    GamePlayScene* run = nullptr;
    ASSERT_TRUE(stepUntil(autoplay, [&] {
        run = game().find<GamePlayScene>();
        return run && (run->hasWon() || run->hasLost());
    }, 60 * 60));
    EXPECT_TRUE(run->hasWon()) << "the pilot fell at " << run->getElapsedTime() << " s";
    EXPECT_EQ(run->getLevel(), 1);
    std::vector<std::string> scenes;
    for (const std::string& line : game().traces()) {
        if (line.rfind("scene replaced ", 0) == 0) scenes.push_back(line.substr(15));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"menu", "shop", "tutorial", "gameplay"}));

    // Each touch is heard a reaction time of frames after the frame that decided it, the
    // touches come down a tap's gap apart, and all of them on screen.
    const std::vector<unsigned long> downs = touches.downFrames();
    ASSERT_EQ(downs.size(), decided_.size());
    ASSERT_GT(downs.size(), 5u);
    for (size_t i = 0; i < downs.size(); ++i) {
        EXPECT_GE(downs[i], decided_[i] + kReactionFrames + 1) << "touch " << i;
        if (i > 0) {
            EXPECT_GE(downs[i] - downs[i - 1], kGapFrames) << "touch " << i;
        }
    }
    for (const TouchLog::Touch& t : touches.touches()) {
        EXPECT_TRUE(t.event.x >= 0 && t.event.x <= 1136 && t.event.y >= 0 && t.event.y <= 640)
            << t.event.x << "," << t.event.y;
    }

    // After the win it goes on: continue on the popup, play in the shop, the next city ...
    // ... and each run is reported once its popup shows.
    ASSERT_TRUE(stepUntil(autoplay, [&] {
        GamePlayScene* next = game().find<GamePlayScene>();
        return next && next->getLevel() == 2 && (next->hasWon() || next->hasLost());
    }, 60 * 60));
    game().stepSeconds(4.0f);
    const std::string reports = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(reports.find("autoplay: level 1 seed "), std::string::npos) << reports;
    EXPECT_NE(reports.find("autoplay: level 2 seed "), std::string::npos) << reports;
}

// With cities open beyond the row's first tiles, the furthest one is found by dragging.
TEST_F(AutoplayTest, ItDragsTheLevelRowToTheFurthestOpenCity) {
    ASSERT_TRUE(game().launch());
    game().store()->setIntegerForKey("LevelOpen", 9);
    engine::Director::getInstance()->replaceScene(MainMenuScene::createScene());
    TouchLog touches;
    touches.install();
    Autoplay autoplay(5, 0, false);
    autoplay.start();
    ASSERT_TRUE(stepUntil(autoplay, [&] { return game().find<ShopScene>() != nullptr; }, 60 * 20));
    EXPECT_EQ(game().store()->getIntegerForKey("Level_Select", 0), 9);
    EXPECT_TRUE(std::any_of(touches.touches().begin(), touches.touches().end(),
                            [](const TouchLog::Touch& t) {
                                return t.event.type == engine::InputEvent::Type::TouchMoved;
                            }));
}

// Asked for a city, it plays exactly that one, wherever the row has to be dragged to show it
// (the row glides on after a drag: a tile is tapped only once it stands still).
TEST_F(AutoplayTest, ItChoosesExactlyTheCityAskedFor) {
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(game().launch());
        game().store()->setIntegerForKey("LevelOpen", 13);
        engine::Director::getInstance()->replaceScene(MainMenuScene::createScene());
        Autoplay autoplay(uint32_t(level), level, false);
        autoplay.start();
        ASSERT_TRUE(stepUntil(autoplay, [&] { return game().find<ShopScene>() != nullptr; },
                              60 * 30));
        EXPECT_EQ(game().store()->getIntegerForKey("Level_Select", 0), level);
        game().shutdown();
    }
}

// The pilot acts through touches alone: the touches it made, written down by the desktop
// program and played back without it, give the same results.
TEST_F(AutoplayTest, ARecordedAutoplaySessionReplaysToTheSameResults) {
    const fs::path dir = desktop::freshDir("autoplay-replay");
    fs::create_directories(dir / "again");
    const std::string record = (dir / "session.txt").string();
    std::string output;
    ASSERT_EQ(desktop::runVandrell("--autoplay --trace --record '" + record + "' --data-dir '" +
                                       (dir / "data").string() + "'",
                                   output),
              0)
        << output;
    ASSERT_NE(output.find("autoplay: level 1 seed "), std::string::npos) << output;
    const std::string script = desktop::readFile(record);
    EXPECT_NE(script.find("option seed "), std::string::npos) << script;
    EXPECT_NE(script.find("option frames "), std::string::npos) << script;
    std::string replayed;
    ASSERT_EQ(desktop::runVandrell("--trace --script '" + record + "' --data-dir '" +
                                       (dir / "again").string() + "'",
                                   replayed),
              0)
        << replayed;
    // The same events to the rope's last piece, which tell the same touches at the same frames.
    EXPECT_EQ(traceLines(replayed), traceLines(output));
    const auto first = desktop::readSettings(desktop::readFile(dir / "data" / "settings.txt"));
    const auto again = desktop::readSettings(desktop::readFile(dir / "again" / "settings.txt"));
    ASSERT_TRUE(first.count("Score_1")) << output;
    for (const char* key : {"Score_1", "LevelOpen", "C_COIN"}) {
        ASSERT_TRUE(again.count(key)) << key;
        EXPECT_EQ(again.at(key), first.at(key)) << key;
    }
    EXPECT_EQ(again, first);
    fs::remove_all(dir);
}

// A locked city (or one that does not exist) is refused with a reason and the command
// line's status, never swapped for another city; nothing is played or stored.
TEST_F(AutoplayTest, ALockedCityIsRefused) {
    const fs::path dir = desktop::freshDir("autoplay-locked");
    // A level past the last city is already refused by the command line.
    const struct {
        const char* level;
        const char* reason;
    } cases[] = {{"5", "city 5"}, {"13", "a level from 1 to 12"}};
    for (const auto& [level, reason] : cases) {
        SCOPED_TRACE(level);
        std::string output;
        EXPECT_EQ(desktop::runVandrell(std::string("--autoplay --level ") + level +
                                           " --data-dir '" + (dir / "data").string() + "'",
                                       output),
                  2)
            << output;
        EXPECT_NE(output.find(reason), std::string::npos) << output;
        EXPECT_EQ(output.find("autoplay: level"), std::string::npos) << output;
        EXPECT_EQ(output.find("could not start"), std::string::npos) << output;
    }
    EXPECT_EQ(desktop::readSettings(desktop::readFile(dir / "data" / "settings.txt")).count("Score_1"),
              0u);
    fs::remove_all(dir);
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
// A headless run draws only the frames whose pixels someone reads. Nothing else may depend on
// drawing: level 1 won through real taps with every frame drawn, then the same taps as a
// script with no frame drawn, must give the same game, frame by frame, and leave the same
// trace, sounds and settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/null/NullRenderer.h"
#include "engine/Director.h"
#include "engine/ScriptedInput.h"
#include "harness/GameHarness.h"
#include "harness/GamePlayTestAccess.h"
#include "harness/TouchLog.h"
#include "pilot/Autoplay.h"
#include "play/GamePlayScene.h"

namespace vandrell {

namespace {

// After the win, long enough for the popup and the settings flush.
constexpr int kFramesAfterTheEnd = 240;

struct RunRecord {
    std::vector<std::string> frames;  // one line of state per frame
    std::vector<std::string> traces;
    std::vector<std::string> audio;
    std::string settings;
    int framesDrawn = 0;
};

// Exact bits, so that a difference in the last place shows.
std::string state(GamePlayScene* scene) {
    std::string line = scene ? "" : "no run";
    char buffer[96];
    if (scene) {
        std::snprintf(buffer, sizeof buffer, "t=%a coins=%d rope=%d won=%d lost=%d",
                      double(scene->getElapsedTime()), GamePlayTestAccess(scene).getRunCoins(),
                      int(scene->isRopeAttached()), int(scene->hasWon()), int(scene->hasLost()));
        line = buffer;
        for (const b2Body* body : scene->getCharacterBodies()) {
            std::snprintf(buffer, sizeof buffer, " (%a %a %a)", double(body->GetPosition().x),
                          double(body->GetPosition().y), double(body->GetAngle()));
            line += buffer;
        }
    }
    return line;
}

int framesDrawn() {
    auto* renderer = dynamic_cast<engine::null::NullRenderer*>(
        engine::Director::getInstance()->getBackend()->renderer.get());
    return renderer ? renderer->getFramesEnded() : -1;
}

class DrawPolicyTest : public ::testing::Test {
protected:
    // A fresh install running level 1 (seed 3) under policy.
    std::unique_ptr<GameHarness> launch(const std::string& name, engine::DrawPolicy policy) {
        auto game = std::make_unique<GameHarness>("DrawPolicy_" + name);
        game->setOption("seed", "3");
        game->setOption("level", "1");
        game->setOption("scene", "gameplay");
        if (!game->launch()) return nullptr;
        engine::Director::getInstance()->setDrawPolicy(policy);
        return game;
    }

    // Steps frames frames, then ends the game and keeps what it left.
    static RunRecord finish(GameHarness& game, int frames, RunRecord record) {
        for (int i = 0; i < frames; ++i) {
            game.step(1);
            record.frames.push_back(state(game.find<GamePlayScene>()));
        }
        record.audio = game.audioCalls();
        record.framesDrawn = framesDrawn();
        game.shutdown();
        record.traces = game.traces();
        record.settings = game.storeFile();
        return record;
    }
};

}  // namespace

TEST_F(DrawPolicyTest, AWonLevelIsTheSameWithAndWithoutDrawing) {
    std::unique_ptr<GameHarness> drawn = launch("drawn", engine::DrawPolicy::EveryFrame);
    ASSERT_NE(drawn, nullptr);
    GamePlayScene* scene = drawn->find<GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    RunRecord every;
    TouchLog touches;
    touches.install();
    {
        Autoplay autoplay(3, 1, false);  // plays until the run is over
        autoplay.start();
        // One frame at a time, so that each frame's state is recorded.
        for (int i = 0; i < 60 * 60 && !scene->hasWon() && !scene->hasLost(); ++i) {
            drawn->step(1);
            every.frames.push_back(state(scene));
        }
    }
    ASSERT_TRUE(scene->hasWon()) << "the pilot fell at " << scene->getElapsedTime() << " s";
    const int pilotFrames = int(every.frames.size());
    every = finish(*drawn, kFramesAfterTheEnd, every);
    EXPECT_EQ(every.framesDrawn, pilotFrames + kFramesAfterTheEnd);

    std::unique_ptr<GameHarness> undrawn =
        launch("undrawn", engine::DrawPolicy::ScreenshotFramesOnly);
    ASSERT_NE(undrawn, nullptr);
    auto script = std::make_unique<engine::ScriptedInput>();
    std::string error;
    ASSERT_TRUE(script->parse(touches.script(), error)) << error;
    engine::Director::getInstance()->setScriptedInput(std::move(script));
    RunRecord none = finish(*undrawn, pilotFrames + kFramesAfterTheEnd, RunRecord());
    EXPECT_EQ(none.framesDrawn, 0);

    ASSERT_EQ(none.frames.size(), every.frames.size());
    for (size_t i = 0; i < every.frames.size(); ++i) {
        ASSERT_EQ(none.frames[i], every.frames[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(none.traces, every.traces);
    EXPECT_EQ(none.audio, every.audio);
    EXPECT_EQ(none.settings, every.settings);
    EXPECT_NE(every.settings.find("Score_1="), std::string::npos) << every.settings;
}

}  // namespace vandrell

// SPDX-License-Identifier: MIT
// The effects only watch the run: the same taps played with them and without them (the
// classic run) give the same trace, the same stored keys and the same bodies, clouds, coins
// and camera in every frame, for three levels of three cities, through catches, misses,
// coins, wins and a loss. The taps are the autoplay pilot's in a classic run, played again.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "effects/RunEffects.h"
#include "engine/Director.h"
#include "harness/GameHarness.h"
#include "harness/GamePlayTestAccess.h"
#include "harness/TouchLog.h"
#include "physics/PhysicsWorld.h"
#include "pilot/LevelProof.h"
#include "pilot/Pilot.h"
#include "pilot/PilotEyes.h"
#include "play/GamePlayScene.h"

namespace vandrell {

namespace {

// A touch down and up in one frame, at a point of the window.
struct Tap {
    unsigned long frame;
    engine::Vec2 at;
};

// The only trace line the effects add: the miss's own sound.
const std::string kEffectsOnlyLine = "effect played " + std::string(RunEffects::kMissSound);

// A tap on the empty sky before the first tower comes into view: a miss whatever the run.
constexpr unsigned long kMissFrame = 36;
const engine::Vec2 kSky(900, 560);

struct Case {
    int level;
    const char* seed;
    // Only the pilot's first taps are kept (0: all of them): cut after a let-go, the figure
    // falls.
    size_t keepTaps;
    bool wins;
};

// Everything of one frame that the rules own, as numbers.
std::vector<float> frameState(GamePlayScene* scene) {
    std::vector<float> state;
    for (const b2Body* body = scene->getWorld()->world().GetBodyList(); body;
         body = body->GetNext()) {
        state.insert(state.end(), {body->GetPosition().x, body->GetPosition().y, body->GetAngle(),
                                   body->GetLinearVelocity().x, body->GetLinearVelocity().y});
    }
    for (const engine::Sprite* cloud : scene->getClouds()) {
        state.insert(state.end(), {cloud->getPositionX(), cloud->getPositionY()});
    }
    for (const auto& pattern : GamePlayTestAccess(scene).getCoinPatterns()) {
        for (const auto& coin : pattern->getSprites()) {
            state.insert(state.end(), {coin->getPositionX(), coin->getPositionY()});
        }
    }
    const engine::Vec2 camera = scene->getWorldContainer()->getPosition();
    state.insert(state.end(), {camera.x, camera.y, scene->getElapsedTime(),
                               float(scene->getCoins()), float(GamePlayTestAccess(scene).getRunCoins()),
                               float(scene->hasWon()), float(scene->hasLost())});
    return state;
}

struct Recording {
    std::vector<std::vector<float>> frames;
    std::vector<std::string> traces;
    std::vector<std::string> problems;  // warning and error log lines
    std::string settings;
    bool won = false;
    bool lost = false;
    bool hadEffects = false;
};

long count(const std::vector<std::string>& lines, const std::string& line, bool prefix = false) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return prefix ? l.rfind(line, 0) == 0 : l == line;
    });
}

class ClassicRun : public ::testing::TestWithParam<Case> {
protected:
    std::string name(const std::string& what) const {
        return std::string("ClassicRun_") + what + "_" + std::to_string(GetParam().level);
    }

    void setUp(GameHarness& game, bool classic) const {
        game.setOption("scene", "gameplay");
        game.setOption("seed", GetParam().seed);
        game.setOption("level", std::to_string(GetParam().level));
        if (classic) game.setOption(RunEffects::kClassicOption, "1");
    }

    // The pilot's taps in a classic run, as the game heard them, cut as the case asks, the
    // sky tap in front; and how many frames the replays run (the end of the run, then the
    // popup's wait).
    std::vector<Tap> makeTaps(unsigned long& frames) const {
        GameHarness game(name("pilot"));
        setUp(game, true);
        EXPECT_TRUE(game.launch());
        GamePlayScene* scene = game.find<GamePlayScene>();
        if (!scene) return {};
        TouchLog heard;
        heard.install();
        // Its aim wobbles as in the level proof's run of this level and seed.
        Pilot pilot(LevelProof::errorSeedFor(GetParam().level, std::stoi(GetParam().seed)));
        for (int i = 0; i < 60 * 150 && !scene->hasWon() && !scene->hasLost(); ++i) {
            game.step(1);
            pilot.play(PilotEyes::look(*scene), 1.0 / 60.0);
        }
        std::vector<Tap> taps;
        for (const TouchLog::Touch& touch : heard.touches()) {
            if (touch.event.type != engine::InputEvent::Type::TouchBegan) continue;
            taps.push_back(Tap{touch.frame, engine::Vec2(touch.event.x, touch.event.y)});
        }
        if (GetParam().keepTaps && taps.size() > GetParam().keepTaps) {
            taps.resize(GetParam().keepTaps);
        }
        EXPECT_TRUE(taps.empty() || taps.front().frame > kMissFrame + 8);
        taps.insert(taps.begin(), Tap{kMissFrame, kSky});
        frames = engine::Director::getInstance()->getTotalFrames() + 60 * 6;
        return taps;
    }

    Recording replay(const std::vector<Tap>& taps, unsigned long frames, bool classic) const {
        Recording out;
        GameHarness game(name(classic ? "classic" : "effects"));
        setUp(game, classic);
        EXPECT_TRUE(game.launch());
        GamePlayScene* scene = game.find<GamePlayScene>();
        if (!scene) return out;
        out.hadEffects = GamePlayTestAccess(scene).getEffects() != nullptr;
        engine::Director* director = engine::Director::getInstance();
        size_t next = 0;
        while (director->getTotalFrames() < frames) {
            const unsigned long coming = director->getTotalFrames() + 1;
            for (; next < taps.size() && taps[next].frame == coming; ++next) game.tap(taps[next].at);
            game.step(1);
            out.frames.push_back(frameState(scene));
        }
        out.won = scene->hasWon();
        out.lost = scene->hasLost();
        game.shutdown();
        out.settings = game.storeFile();
        out.traces = game.traces();
        for (const std::string& line : game.logs()) {
            if (line.rfind("warning:", 0) == 0 || line.rfind("error:", 0) == 0) {
                out.problems.push_back(line);
            }
        }
        return out;
    }
};

TEST_P(ClassicRun, TheEffectsChangeNothingTheRunOwns) {
    unsigned long frames = 0;
    const std::vector<Tap> taps = makeTaps(frames);
    ASSERT_GT(taps.size(), 2u);
    const Recording classic = replay(taps, frames, true);
    const Recording effects = replay(taps, frames, false);
    EXPECT_FALSE(classic.hadEffects);
    EXPECT_TRUE(effects.hadEffects);
    // A whole run that no longer ends as it did means the pilot or the level changed: see
    // that the proof still passes, then give the case the end its run has now.
    EXPECT_EQ(classic.won, GetParam().wins);
    EXPECT_EQ(classic.lost, !GetParam().wins);

    ASSERT_EQ(classic.frames.size(), effects.frames.size());
    for (size_t f = 0; f < classic.frames.size(); ++f) {
        ASSERT_EQ(classic.frames[f], effects.frames[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(classic.settings, effects.settings);
    EXPECT_FALSE(classic.settings.empty());

    // The run's own lines match one for one; the effects add the miss's sound and nothing else.
    std::vector<std::string> own = effects.traces;
    own.erase(std::remove(own.begin(), own.end(), kEffectsOnlyLine), own.end());
    EXPECT_EQ(own, classic.traces);
    EXPECT_GE(count(effects.traces, kEffectsOnlyLine), 1) << "the sky tap was a miss";
    EXPECT_EQ(count(classic.traces, kEffectsOnlyLine), 0);
    // The run went through what the effects show.
    EXPECT_GE(count(classic.traces, "effect played sound/coin_collect.mp3"), 1);
    EXPECT_GE(count(classic.traces, "rope held", true), 2);
    EXPECT_EQ(effects.problems, classic.problems) << "the effects' art and sound all load";
}

INSTANTIATE_TEST_SUITE_P(ThreeCities, ClassicRun,
                         ::testing::Values(Case{1, "3", 0, true}, Case{4, "5", 4, false},
                                           Case{9, "7", 0, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace

}  // namespace vandrell

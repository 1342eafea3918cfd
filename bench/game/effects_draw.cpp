// SPDX-License-Identifier: MIT
// What each of the run's effects adds to drawing a frame on SDL's software renderer. The run
// is brought to a moment where the effect shows, and that one frame is drawn over and over,
// in turn with the effect's pictures and without them (the rest of the frame is the same: the
// effects only watch the run). BM_<effect> : BM_<effect>:without is the frame with the effect
// against the same frame without it, timed in the same iterations:
// - Landmark: the city's landmark sliding over its sky, mid-swing (the city's sky takes the
//   plain sky's place and costs what it costs);
// - Bar: the progress bar, mid-swing;
// - Card: the city's name over the first second of the run;
// - Spark, Twang: a catch's spark and the rope's twang (copies in place of the rope's own
//   sprites), just after a catch;
// - Puff: a miss's puff, mid-swing;
// - Sparkles: the coins' sparkles, the head just in a coin pattern;
// - Glow, Flash: the red glow along the bottom and the parts' flash, just after a fall.
// BM_EffectsFrame : BM_ClassicFrame is a whole mid-swing frame with everything against the
// classic run's, two runs brought to the same moment one after the other.

#include <box2d/box2d.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "RatioReporter.h"
#include "effects/RunEffects.h"
#include "engine/Director.h"
#include "harness/GamePlayTestAccess.h"
#include "physics/Units.h"
#include "physics/VRope.h"

using namespace vandrell;

namespace {

using bench::BenchGame;

enum class Effect { None, Landmark, Bar, Card, Spark, Twang, Puff, Sparkles, Glow, Flash };

void frames(BenchGame& game, int n) {
    for (int i = 0; i < n; ++i) game.frame();
}

// Lets go of the swing's rope and throws again at the next tower: the frame after a catch.
bool catchAgain(BenchGame& game) {
    GamePlayScene* scene = game.scene();
    if (!game.hang()) return false;
    scene->createRope(engine::Vec2(0.0f, 0.0f));  // lets go
    for (int i = 0; i < 120; ++i) {
        game.frame();
        const engine::Vec2 at = game.solidPoint();
        if (i < 10 || at.x < 0.0f) continue;
        scene->createRope(at);
        frames(game, 2);
        return scene->isRopeAttached();
    }
    return false;
}

// The whole figure moved so that its head stands on the nearest coin ahead of it.
bool headIntoCoins(BenchGame& game) {
    GamePlayScene* scene = game.scene();
    if (!game.hang()) return false;
    const b2Vec2 head = scene->getHead()->GetPosition();
    const engine::Sprite* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& pattern : GamePlayTestAccess(scene).getCoinPatterns()) {
        for (const auto& coin : pattern->getSprites()) {
            const float dx = coin->getPositionX() - head.x * kPtmRatio;
            if (dx > 0.0f && dx < best) {
                best = dx;
                target = coin.get();
            }
        }
    }
    if (!target) return false;
    const b2Vec2 shift(target->getPositionX() / kPtmRatio - head.x,
                       target->getPositionY() / kPtmRatio - head.y);
    for (b2Body* body : scene->getCharacterBodies()) {
        body->SetTransform(body->GetPosition() + shift, body->GetAngle());
    }
    frames(game, 2);
    return true;
}

bool fallNow(BenchGame& game) {
    for (int i = 0; i < 600 && !game.scene()->hasLost(); ++i) game.frame();
    frames(game, 2);
    return game.scene()->hasLost();
}

bool reach(BenchGame& game, Effect effect) {
    switch (effect) {
        case Effect::Card: frames(game, 40); return true;
        case Effect::Spark:
        case Effect::Twang: return catchAgain(game);
        case Effect::Puff:
            if (!game.hang()) return false;
            // A tap on the sky while hanging would let go; the puff alone is what is drawn.
            if (RunEffects* fx = GamePlayTestAccess(game.scene()).getEffects()) fx->tapMissed(engine::Vec2(900, 560));
            frames(game, 4);
            return true;
        case Effect::Sparkles: return headIntoCoins(game);
        case Effect::Glow:
        case Effect::Flash: return fallNow(game);
        default: return game.hang();
    }
}

// The effect's pictures that show now (none: the benchmark would measure nothing).
std::vector<engine::Node*> picturesOf(const RunEffects& fx, Effect effect) {
    std::vector<engine::Node*> out;
    auto add = [&out](engine::Node* node) {
        if (node && node->isVisible()) out.push_back(node);
    };
    switch (effect) {
        case Effect::Landmark: add(fx.getBackdrop().getLandmark()); break;
        case Effect::Bar: add(fx.getProgressBar().getNode()); break;
        case Effect::Card: add(fx.getNameCard().getCard()); break;
        case Effect::Twang:
            if (fx.getWobble().isTwanging()) add(fx.getWobble().getCopies());
            break;
        case Effect::Spark:
        case Effect::Puff:
        case Effect::Sparkles:
            for (size_t i = 0; i < fx.getBursts().live(); ++i) add(fx.getBursts().sprite(i));
            break;
        case Effect::Glow: add(fx.getFallGlow().getSprite()); break;
        case Effect::Flash: break;  // the parts' own sprites change their pictures
        case Effect::None: break;
    }
    return out;
}

// Shows or hides the effect's pictures; a twang hidden gives the rope its own sprites back,
// a flash hidden the parts their own pictures.
void show(const std::vector<engine::Node*>& pictures, GamePlayScene* scene, Effect effect,
          bool shown) {
    for (engine::Node* node : pictures) node->setVisible(shown);
    if (effect == Effect::Flash) GamePlayTestAccess(scene).getEffects()->getLossFlash().whiten(shown);
    if (effect == Effect::Twang && scene->getRope()) {
        for (const auto& sprite : scene->getRope()->getSegmentSprites()) sprite->setVisible(!shown);
    }
}

// One run at one moment, shared by both sides of an effect's ratio: the same frame, drawn
// with and without the effect, in whatever order the repetitions come.
struct Moment {
    std::unique_ptr<BenchGame> game;
    Effect effect = Effect::None;
    bool classic = false;
    std::vector<engine::Node*> pictures;  // owned by the scene
    std::string error;
};

Moment& moment() {
    static Moment shared;
    return shared;
}

Moment& momentFor(Effect effect, bool classic) {
    Moment& m = moment();
    if (m.game && m.effect == effect && m.classic == classic) return m;
    m.pictures.clear();
    m.game.reset();  // one game at a time: the director is the process's
    m.effect = effect;
    m.classic = classic;
    m.error.clear();
    BenchGame::Options options;
    if (classic) options.push_back({RunEffects::kClassicOption, "1"});
    m.game = std::make_unique<BenchGame>(bench::softwareBackend(),
                                         engine::DrawPolicy::ScreenshotFramesOnly, options);
    GamePlayScene* scene = m.game->scene();
    if (!scene || (GamePlayTestAccess(scene).getEffects() == nullptr) != classic) {
        m.error = "no gameplay scene, or not the run asked for";
    } else if (!reach(*m.game, effect)) {
        m.error = "the run did not reach the moment to draw";
    } else if (!classic) {
        m.pictures = picturesOf(*GamePlayTestAccess(scene).getEffects(), effect);
        const bool flashing = effect == Effect::Flash && GamePlayTestAccess(scene).getEffects()->getLossFlash().isFlashing();
        if (effect != Effect::None && m.pictures.empty() && !flashing) {
            m.error = "the effect does not show";
        }
    }
    return m;
}

// Each iteration draws the frame with the effect's pictures (the time counted) and the frame
// without them (the counter "without", seconds per iteration): both in the same iterations,
// under the same load and with the same warm caches. A classic run draws its frame alone.
void draw(benchmark::State& state, Effect effect, bool classic) {
    Moment& m = momentFor(effect, classic);
    if (!m.error.empty()) {
        state.SkipWithError(m.error.c_str());
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    GamePlayScene* scene = m.game->scene();
    const bool paired = effect != Effect::None && !classic;
    // Textures are made on their first draw: not part of what is measured.
    for (int i = 0; i < 3; ++i) director->drawScene();
    using Clock = std::chrono::steady_clock;
    auto timedDraw = [director] {
        const Clock::time_point start = Clock::now();
        director->drawScene();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double without = 0.0;
    for (auto _ : state) {
        if (paired) show(m.pictures, scene, effect, true);
        state.SetIterationTime(timedDraw());
        if (!paired) continue;
        show(m.pictures, scene, effect, false);
        without += timedDraw();
    }
    if (paired) state.counters["without"] = benchmark::Counter(without, benchmark::Counter::kAvgIterations);
}

#define VANDRELL_EFFECT(name)                                                        \
    void BM_##name(benchmark::State& s) { draw(s, Effect::name, false); }            \
    BENCHMARK(BM_##name)->UseManualTime()->Unit(benchmark::kMicrosecond);

VANDRELL_EFFECT(Landmark)
VANDRELL_EFFECT(Bar)
VANDRELL_EFFECT(Card)
VANDRELL_EFFECT(Spark)
VANDRELL_EFFECT(Twang)
VANDRELL_EFFECT(Puff)
VANDRELL_EFFECT(Sparkles)
VANDRELL_EFFECT(Glow)
VANDRELL_EFFECT(Flash)

void BM_EffectsFrame(benchmark::State& s) { draw(s, Effect::None, false); }
void BM_ClassicFrame(benchmark::State& s) { draw(s, Effect::None, true); }
BENCHMARK(BM_EffectsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RatioReporter::Pairs pairs;
    for (const char* name : {"Landmark", "Bar", "Card", "Spark", "Twang", "Puff", "Sparkles",
                             "Glow", "Flash"}) {
        pairs.push_back({std::string("BM_") + name, std::string("BM_") + name + ":without"});
    }
    pairs.push_back({"BM_EffectsFrame", "BM_ClassicFrame"});
    const int status = runWithRatios(argc, argv, pairs);
    moment().game.reset();  // before the engine's own statics go
    return status;
}

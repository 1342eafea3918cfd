// SPDX-License-Identifier: MIT
// The gameplay frame logic (everything the engine runs in a frame but the drawing: input, the
// scene's frame loop with its world step, body sync, swing rules, strips, drawn rope, camera,
// timer, towers and clouds, the actions, the settings store, the autorelease pool) in a run
// hanging on a tower in mid-swing, against the world step alone as it runs inside those very
// frames (the same world with the swing gravity, the length correction and the stall kick
// the rules apply), as Box2D's own profile times it: the counter "step". The ratio is what
// the game adds to its physics.
// Then the same frames with a ghost beside the run: a ghost's run of the same swing (its own
// world and random sequence, stepped once per frame), against the frames without it: near 2,
// since two worlds step.
// Then the rope's pixel test on a tap (a hit on a tower and a miss in the sky) against one
// frame, and the strip update with a strip made and pruned again against one without.
//
// The game boots as the desktop program would, on the null backend, from the resource root
// the build wrote.

#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "RatioReporter.h"
#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"
#include "physics/PhysicsWorld.h"
#include "play/GamePlayScene.h"
#include "play/GameRandom.h"

using namespace vandrell;

namespace {

using bench::BenchGame;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = BenchGame::kFrame;
// Frames of the swing measured: 50 s of play, the same ones in every repetition.
constexpr int kSwingFrames = 3000;

void BM_FrameLogic(benchmark::State& state) {
    BenchGame game(nullptr);
    if (!game.hang()) {
        state.SkipWithError("no rope held");
        return;
    }
    const b2World& world = game.scene()->getWorld()->world();
    double stepSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        game.frame();
        const std::chrono::duration<double> whole = Clock::now() - start;
        state.SetIterationTime(whole.count());
        // Milliseconds of the frame's Step, from Box2D's own clock.
        stepSeconds += world.GetProfile().step / 1000.0;
    }
    state.counters["step"] = benchmark::Counter(stepSeconds, benchmark::Counter::kAvgIterations);
    if (!game.scene()->isRopeAttached()) state.SkipWithError("the rope let go during the run");
}
BENCHMARK(BM_FrameLogic)->Iterations(kSwingFrames)->UseManualTime();

// The ghost is thrown where the run is, in the same frame, so both hang in the same swing.
void BM_FrameLogicWithGhost(benchmark::State& state) {
    BenchGame game(nullptr);
    GamePlayScene* run = game.scene();
    if (!run) {
        state.SkipWithError("no run");
        return;
    }
    GhostRecord record = run->getRecording();
    record.frames.assign(size_t(kSwingFrames) * 2, kFrame);
    GameRandom::State random;
    engine::RefPtr<GamePlayScene> ghost;
    {
        GameRandom::Scope scope(random);
        ghost = GamePlayScene::createGhost(record);
    }
    const auto both = [&] {
        game.frame();
        GameRandom::Scope scope(random);
        while (ghost->getFramesRun() < run->getFramesRun() && ghost->stepGhost(record)) {
        }
    };
    for (int frame = 0; frame < 200 && !run->isRopeAttached(); ++frame) {
        both();
        const engine::Vec2 at = frame > 40 ? game.solidPoint() : engine::Vec2(-1.0f, -1.0f);
        if (at.x < 0.0f) continue;
        run->createRope(at);
        GameRandom::Scope scope(random);
        ghost->createRope(at);
    }
    for (int frame = 0; frame < 60; ++frame) both();
    if (!run->isRopeAttached() || !ghost->isRopeAttached()) {
        state.SkipWithError("no rope held");
        return;
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        both();
        const std::chrono::duration<double> whole = Clock::now() - start;
        state.SetIterationTime(whole.count());
    }
    if (!ghost->isRopeAttached()) state.SkipWithError("the ghost let go during the run");
    ghost->cleanup();
}
BENCHMARK(BM_FrameLogicWithGhost)->Iterations(kSwingFrames)->UseManualTime();

void BM_IsCatchFlatHit(benchmark::State& state) {
    BenchGame game(nullptr);
    const engine::Vec2 at = game.hang() ? game.solidPoint() : engine::Vec2(-1.0f, -1.0f);
    if (at.x < 0.0f || !game.scene()->isCatchFlat(at)) {
        state.SkipWithError("no solid tower point on screen");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(game.scene()->isCatchFlat(at));
}
BENCHMARK(BM_IsCatchFlatHit);

// A tap in the sky tries every tower that has a sprite.
void BM_IsCatchFlatMiss(benchmark::State& state) {
    BenchGame game(nullptr);
    const bool hanging = game.hang();
    engine::Vec2 sky(-1.0f, -1.0f);
    for (float x = 20.0f; hanging && x < 1116.0f && sky.x < 0.0f; x += 8.0f) {
        if (!game.scene()->isCatchFlat(engine::Vec2(x, 630.0f))) sky = engine::Vec2(x, 630.0f);
    }
    if (sky.x < 0.0f) {
        state.SkipWithError("no sky at the top of the window");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(game.scene()->isCatchFlat(sky));
}
BENCHMARK(BM_IsCatchFlatMiss);

// The strip update and the world step, with the camera parked where no strip changes, and
// where the strip laid to the right lies beyond two window widths (the rules' own churn: it
// happens in about half of all frames of a run). The step belongs in both: it settles the
// broad phase's record of any new or removed edge.
void stripUpdateAt(benchmark::State& state, float lastStripScreenX) {
    BenchGame game(nullptr);
    if (!game.hang()) {
        state.SkipWithError("no rope held");
        return;
    }
    GamePlayScene* scene = game.scene();
    scene->getWorldContainer()->setPosition(lastStripScreenX - 2.0f * 1473.0f, 0.0f);
    for (int i = 0; i < 4; ++i) scene->updateObsBotton();  // laid out for this view
    PhysicsWorld& world = *scene->getWorld();
    for (auto _ : state) {
        scene->updateObsBotton();
        world.step(kFrame);
        engine::AutoreleasePool::getInstance().drain();
    }
}

void BM_StripsSteady(benchmark::State& state) { stripUpdateAt(state, 2000.0f); }
BENCHMARK(BM_StripsSteady);

void BM_StripsChurning(benchmark::State& state) { stripUpdateAt(state, 1000.0f); }
BENCHMARK(BM_StripsChurning);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         {{"BM_FrameLogic", "BM_FrameLogic:step"},
                          {"BM_FrameLogicWithGhost", "BM_FrameLogic"},
                          {"BM_IsCatchFlatHit", "BM_FrameLogic"},
                          {"BM_IsCatchFlatMiss", "BM_FrameLogic"},
                          {"BM_StripsChurning", "BM_StripsSteady"}});
}

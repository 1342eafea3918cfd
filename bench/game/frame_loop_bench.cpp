// The gameplay scene's whole frame loop (world step, body sync, swing rules, strips, drawn
// rope, camera, timer, towers, clouds) in a run hanging on a tower in mid-swing, against the
// bare Box2D step of the same kind of world: the ratio is what the game adds to its physics.
// Then the rope's pixel test on a tap (a hit on a tower and a miss in the sky) against one
// frame, and the strip update with a strip made and pruned again against one without.
//
// The game boots as the desktop program would, on the null backend, from the resource root
// the build wrote.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "GamePlayScene.h"
#include "PhysicsWorld.h"
#include "RatioReporter.h"
#include "Tree.h"
#include "TreeSprite.h"
#include "backend/Backend.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSeed = 3;

// One booted game with its gameplay scene, hanging from the first tower that comes into view.
class HangingRun {
public:
    HangingRun() : dataDir_(std::filesystem::temp_directory_path() /
                            ("vandrell_bench_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dataDir_);
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        engine::Director::reset();
        app_ = std::make_unique<AppDelegate>();
        app_->setLaunchOption("seed", std::to_string(kSeed));
        engine::Director* director = engine::Director::getInstance();
        director->setBackend(engine::createNullBackend());
        director->getFileUtils()->setResourceRoot(VANDRELL_BENCH_RESOURCE_ROOT);
        director->getFileUtils()->setWritablePath(dataDir_.string() + "/");
        if (!app_->applicationDidFinishLaunching()) return;
        scene_ = findScene();
        if (!scene_) return;
        for (int frame = 0; frame < 200 && !scene_->isRopeAttached(); ++frame) {
            director->mainLoop(kFrame);
            if (frame > 40) throwAtATower();
        }
        for (int frame = 0; frame < 60; ++frame) director->mainLoop(kFrame);  // into the swing
    }

    ~HangingRun() {
        engine::Director::reset();
        app_.reset();
        engine::Log::setSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    HangingRun(const HangingRun&) = delete;
    HangingRun& operator=(const HangingRun&) = delete;

    // Hanging and in motion.
    bool ready() const { return scene_ && scene_->isRopeAttached(); }
    GamePlayScene* scene() const { return scene_; }

    // The frame loop as the engine runs it each frame, with the pool drained after it.
    void frame() {
        scene_->update(kFrame);
        engine::AutoreleasePool::getInstance().drain();
    }

    // A scene point on a solid pixel of a tower, or (-1, -1).
    engine::Vec2 solidPoint() const {
        for (const auto& tree : scene_->getTrees()) {
            if (!tree->sprite || tree->type == kTreeFinish) continue;
            const engine::Size size = tree->sprite->getContentSize();
            for (float y = size.height - 10.0f; y > 0.0f; y -= 10.0f) {
                const engine::Vec2 local(size.width / 2.0f, y);
                const engine::Vec2 at = tree->sprite->convertToWorldSpace(local);
                if (at.x < 20.0f || at.x > 1116.0f || at.y < 20.0f || at.y > 620.0f) continue;
                if (scene_->getColor(tree->type, local).a != 0) return at;
            }
        }
        return {-1.0f, -1.0f};
    }

private:
    GamePlayScene* findScene() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* scene = dynamic_cast<GamePlayScene*>(child)) return scene;
        }
        return nullptr;
    }

    // The first tower ahead whose top shows; close to the hand, so the rope stays short.
    void throwAtATower() {
        const engine::Vec2 at = solidPoint();
        if (at.x >= 0.0f) scene_->createRope(at);
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<AppDelegate> app_;
    GamePlayScene* scene_ = nullptr;
};

void BM_FrameLoopMidSwing(benchmark::State& state) {
    HangingRun run;
    if (!run.ready()) {
        state.SkipWithError("no rope held");
        return;
    }
    for (auto _ : state) run.frame();
    if (!run.scene()->isRopeAttached()) state.SkipWithError("the rope let go during the run");
}
BENCHMARK(BM_FrameLoopMidSwing);

void BM_BareWorldStep(benchmark::State& state) {
    HangingRun run;
    if (!run.ready()) {
        state.SkipWithError("no rope held");
        return;
    }
    b2World& world = run.scene()->getWorld()->world();
    for (auto _ : state) world.Step(kFrame, 8, 1);
}
BENCHMARK(BM_BareWorldStep);

void BM_IsCatchFlatHit(benchmark::State& state) {
    HangingRun run;
    const engine::Vec2 at = run.ready() ? run.solidPoint() : engine::Vec2(-1.0f, -1.0f);
    if (at.x < 0.0f || !run.scene()->isCatchFlat(at)) {
        state.SkipWithError("no solid tower point on screen");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(run.scene()->isCatchFlat(at));
}
BENCHMARK(BM_IsCatchFlatHit);

// A tap in the sky tries every tower that has a sprite.
void BM_IsCatchFlatMiss(benchmark::State& state) {
    HangingRun run;
    engine::Vec2 sky(-1.0f, -1.0f);
    for (float x = 20.0f; run.ready() && x < 1116.0f && sky.x < 0.0f; x += 8.0f) {
        if (!run.scene()->isCatchFlat(engine::Vec2(x, 630.0f))) sky = engine::Vec2(x, 630.0f);
    }
    if (sky.x < 0.0f) {
        state.SkipWithError("no sky at the top of the window");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(run.scene()->isCatchFlat(sky));
}
BENCHMARK(BM_IsCatchFlatMiss);

// The strip update and the world step, with the camera parked where no strip changes, and
// where the strip laid to the right lies beyond two window widths and is pruned in the same
// call (the rules' own churn: it happens in about half of all frames of a run). The step
// belongs in both: it settles the broad phase's record of the new and removed edge.
void stripUpdateAt(benchmark::State& state, float lastStripScreenX) {
    HangingRun run;
    if (!run.ready()) {
        state.SkipWithError("no rope held");
        return;
    }
    engine::Layer* container = run.scene()->getWorldContainer();
    container->setPosition(lastStripScreenX - 2.0f * 1473.0f, 0.0f);
    for (int i = 0; i < 4; ++i) run.scene()->updateObsBotton();  // laid out for this view
    b2World& world = run.scene()->getWorld()->world();
    for (auto _ : state) {
        run.scene()->updateObsBotton();
        world.Step(kFrame, 8, 1);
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
                         {{"BM_FrameLoopMidSwing", "BM_BareWorldStep"},
                          {"BM_IsCatchFlatHit", "BM_FrameLoopMidSwing"},
                          {"BM_IsCatchFlatMiss", "BM_FrameLoopMidSwing"},
                          {"BM_StripsChurning", "BM_StripsSteady"}});
}

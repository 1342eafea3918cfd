// SPDX-License-Identifier: MIT
// The main menu's frame (the demo's world step, body sync and drawn rope, then the skyline
// with its self-moving towers) while the figure swings, against the bare Box2D step of the
// same world: the ratio is what the menu adds to its physics.
//
// The game boots as the desktop program would, on the null backend, and opens on its menu. A
// swing lasts at least 20 s (1200 frames), so each measurement runs a fixed 1000 frames after
// a second of warm-up and checks that the figure still hangs at the end.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "backend/Backend.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "physics/PhysicsWorld.h"
#include "play/GameRandom.h"
#include "screens/MainMenuScene.h"
#include "screens/Skyline.h"
#include "shell/AppDelegate.h"

using namespace vandrell;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;  // the skyline's rows are full by then
constexpr int kMeasuredFrames = 1000;

// One booted game showing its main menu, a second into the first swing.
class SwingingMenu {
public:
    SwingingMenu() : dataDir_(std::filesystem::temp_directory_path() /
                              ("vandrell_bench_menu_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dataDir_);
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        engine::Director::reset();
        GameRandom::seed(3);
        app_ = std::make_unique<AppDelegate>();
        engine::Director* director = engine::Director::getInstance();
        director->setBackend(engine::createNullBackend());
        director->getFileUtils()->setResourceRoot(VANDRELL_BENCH_RESOURCE_ROOT);
        director->getFileUtils()->setWritablePath(dataDir_.string() + "/");
        if (!app_->applicationDidFinishLaunching()) return;
        menu_ = findMenu();
        for (int frame = 0; menu_ && frame < kWarmUpFrames; ++frame) director->mainLoop(kFrame);
    }

    ~SwingingMenu() {
        engine::Director::reset();
        app_.reset();
        engine::Log::setSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    SwingingMenu(const SwingingMenu&) = delete;
    SwingingMenu& operator=(const SwingingMenu&) = delete;

    bool swinging() const { return menu_ && menu_->isRopeAttached(); }
    MainMenuScene* menu() const { return menu_; }

    // What the engine runs of the menu each frame: its step, then each tower's own step, with
    // the pool drained after it.
    void frame() {
        menu_->update(kFrame);
        for (FlySprite* tower : menu_->getSkyline().getTowers()) tower->update(kFrame);
        engine::AutoreleasePool::getInstance().drain();
    }

private:
    MainMenuScene* findMenu() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* menu = dynamic_cast<MainMenuScene*>(child)) return menu;
        }
        return nullptr;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<AppDelegate> app_;
    MainMenuScene* menu_ = nullptr;
};

void BM_MenuFrameSwinging(benchmark::State& state) {
    SwingingMenu run;
    if (!run.swinging()) {
        state.SkipWithError("the menu shows no swing");
        return;
    }
    for (auto _ : state) run.frame();
    if (!run.swinging()) state.SkipWithError("the swing ended during the run");
}
BENCHMARK(BM_MenuFrameSwinging)->Iterations(kMeasuredFrames);

void BM_BareMenuWorldStep(benchmark::State& state) {
    SwingingMenu run;
    if (!run.swinging()) {
        state.SkipWithError("the menu shows no swing");
        return;
    }
    b2World& world = run.menu()->getWorld()->world();
    for (auto _ : state) world.Step(kFrame, 8, 1);
}
BENCHMARK(BM_BareMenuWorldStep)->Iterations(kMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, {{"BM_MenuFrameSwinging", "BM_BareMenuWorldStep"}});
}
